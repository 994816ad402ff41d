#include "platform/recognition/readers/PassThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace cartavo::platform::readers {
namespace {

using namespace std::chrono_literals;

// Each task waits until all of them have started: on fewer threads than tasks they would not.
TEST(PassThreadsTest, TasksRunAtOnceAndHandBackTheirResultsAndErrors) {
    PassThreads threads(3);
    std::atomic<int> started{0};
    const auto togetherWithTheOthers = [&started] {
        ++started;
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (started.load() < 3 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(1ms);
        }
        return started.load() == 3;
    };
    std::vector<PassThreads::Pending<bool>> pending;
    for (int i = 0; i < 3; ++i) pending.push_back(threads.run(togetherWithTheOthers));
    for (auto& result : pending) EXPECT_TRUE(result.get());

    auto failing = threads.run([]() -> int { throw std::runtime_error("no engine"); });
    EXPECT_THROW((void)failing.get(), std::runtime_error);
}

// A pass may use what its caller declared before it: a result never taken still waits.
TEST(PassThreadsTest, AResultNeverTakenWaitsForItsTask) {
    PassThreads threads(1);
    std::atomic<bool> ended{false};
    {
        auto pending = threads.run([&ended] {
            std::this_thread::sleep_for(50ms);
            ended = true;
            return 0;
        });
    }
    EXPECT_TRUE(ended.load());
}

}  // namespace
}  // namespace cartavo::platform::readers
