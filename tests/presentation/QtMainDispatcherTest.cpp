#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "presentation/QtMainDispatcher.h"

namespace cartavo::presentation {
namespace {

void runEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000) QCoreApplication::processEvents();
}

TEST(QtMainDispatcherTest, WorkFromManyThreadsRunsOnTheGuiThreadInEachThreadsOrder) {
    QtMainDispatcher main;
    EXPECT_TRUE(main.isMainThread());
    constexpr int THREADS = 4;
    constexpr int POSTS = 200;
    std::mutex mutex;
    std::vector<std::vector<int>> seen(THREADS);
    std::atomic<int> ran{0};
    std::atomic<bool> offThread{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            if (main.isMainThread()) offThread = true;
            for (int i = 0; i < POSTS; ++i) {
                main.post([&, t, i] {
                    if (!main.isMainThread()) offThread = true;
                    const std::lock_guard lock(mutex);
                    seen[static_cast<std::size_t>(t)].push_back(i);
                    ++ran;
                });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(ran.load(), 0) << "posted work never runs before the event loop does";
    runEventsUntil([&] { return ran.load() == THREADS * POSTS; });
    ASSERT_EQ(ran.load(), THREADS * POSTS);
    EXPECT_FALSE(offThread.load());
    for (const auto& one : seen) {
        for (int i = 0; i < POSTS; ++i) ASSERT_EQ(one[static_cast<std::size_t>(i)], i);
    }
}

TEST(QtMainDispatcherTest, WorkStillQueuedWhenTheDispatcherEndsIsDroppedUnrun) {
    bool ran = false;
    auto kept = std::make_shared<int>(1);
    {
        QtMainDispatcher main;
        main.post([&ran, kept] { ran = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_EQ(kept.use_count(), 1) << "the dropped work released what it held";
}

}  // namespace
}  // namespace cartavo::presentation
