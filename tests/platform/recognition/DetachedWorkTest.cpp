#include "platform/recognition/DetachedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/SystemTime.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/ThreadPool.h"
#include "util/concurrent/WithTimeout.h"

namespace cartavo::platform {
namespace {

using namespace std::chrono_literals;

// Work that blocks, outside the kit, until the test opens its gate.
struct Gate {
    std::promise<void> started;
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
};

TEST(DetachedWorkTest, ResultAndFailureComeFromTheWorker) {
    util::ThreadPool pool(2);
    DetachedWork work(pool);
    const auto caller = std::this_thread::get_id();
    EXPECT_NE(work.run([] { return std::this_thread::get_id(); }, std::thread::id()), caller);
    EXPECT_EQ(work.run([]() -> int { throw std::runtime_error("decoder failed"); }, -1), -1);
}

TEST(DetachedWorkTest, CancelledCallerDoesNotStartTheWork) {
    util::ThreadPool pool(1);
    DetachedWork work(pool);
    std::stop_source stop;
    stop.request_stop();
    util::StopTokenScope cancelled(stop.get_token());
    bool ran = false;
    EXPECT_THROW((void)work.run([&] { return ran = true; }, false), util::Cancelled);
    EXPECT_FALSE(ran);
}

TEST(DetachedWorkTest, CallerThatGivesUpLeavesTheWorkToFinishAlone) {
    util::ThreadPool pool(1);
    auto gate = std::make_shared<Gate>();
    std::atomic<bool> finished{false};
    {
        DetachedWork work(pool);
        auto scope = util::TaskScope::structured(util::Dispatchers::io());
        // The caller's bytes live in its task only; the work has its own copy.
        auto result = scope.async([&] {
            std::vector<int> bytes(1000, 7);
            return work.run(
                [gate, &finished, copy = bytes] {
                    gate->started.set_value();
                    gate->opened.wait();
                    finished = true;
                    return static_cast<int>(copy.size());
                },
                0);
        });
        gate->started.get_future().wait();
        scope.cancel();
        EXPECT_THROW((void)result.await(), util::CancelledElsewhere);
        scope.join();  // the caller is gone while the work still runs
        EXPECT_FALSE(finished);
        std::thread opener([gate] {
            std::this_thread::sleep_for(50ms);
            gate->open.set_value();
        });
        opener.detach();
    }  // destroying the DetachedWork waits for the work
    EXPECT_TRUE(finished);
}

TEST(DetachedWorkTest, TimeLimitEndsOnlyTheWait) {
    util::ThreadPool pool(1);
    auto gate = std::make_shared<Gate>();
    DetachedWork work(pool);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_THROW((void)util::withTimeout(util::SystemTime::instance(), 20ms,
                                         [&] {
                                             return work.run(
                                                 [gate] {
                                                     gate->opened.wait();
                                                     return 1;
                                                 },
                                                 0);
                                         }),
                 util::TimeoutError);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
    gate->open.set_value();
    EXPECT_EQ(work.run([] { return 2; }, 0), 2);  // the pool's one thread is free again
}

}  // namespace
}  // namespace cartavo::platform
