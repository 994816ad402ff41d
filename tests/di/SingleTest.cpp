#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "di/Single.h"

namespace cartavo::di {
namespace {

TEST(SingleTest, RacingFirstRequestsBuildOneObject) {
    std::atomic<int> builds{0};
    Single<int> single("int", [&] {
        ++builds;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return std::make_shared<int>(7);
    });
    std::vector<int*> seen(16);
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&, i] { seen[static_cast<std::size_t>(i)] = &single.get(); });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(builds.load(), 1);
    for (int* each : seen) EXPECT_EQ(each, seen.front());
    EXPECT_EQ(*seen.front(), 7);
}

TEST(SingleTest, FailedBuildReachesTheRequesterAndTheNextRequestTriesAgain) {
    int attempts = 0;
    Single<int> single("int", [&]() -> std::shared_ptr<int> {
        if (++attempts == 1) throw std::runtime_error("database is damaged");
        return std::make_shared<int>(attempts);
    });
    EXPECT_THROW(
        {
            try {
                (void)single.get();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "database is damaged");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(single.isBuilt());
    EXPECT_EQ(single.get(), 2);
    EXPECT_EQ(single.get(), 2);
}

TEST(SingleTest, UnboundRequestNamesTheType) {
    Single<int> single("SettingsRepository");
    EXPECT_FALSE(single.isBound());
    try {
        (void)single.get();
        FAIL() << "expected UnboundError";
    } catch (const UnboundError& error) {
        EXPECT_STREQ(error.what(), "nothing is bound as SettingsRepository");
    }
    single.bind([] { return std::make_shared<int>(1); });
    EXPECT_TRUE(single.isBound());
    EXPECT_FALSE(single.isBuilt());
    EXPECT_EQ(single.get(), 1);
}

}  // namespace
}  // namespace cartavo::di
