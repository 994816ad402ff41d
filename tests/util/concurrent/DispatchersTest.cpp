#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/ThreadPool.h"

namespace cartavo::util {
namespace {

using testing::Recorder;

TEST(DispatchersTest, AThreadPoolRunsWhatIsQueuedBeforeItGoes) {
    std::atomic<int> ran{0};
    {
        ThreadPool pool(2);
        EXPECT_EQ(pool.threadCount(), 2U);
        for (int i = 0; i < 1000; ++i) pool.post([&] { ran.fetch_add(1); });
    }
    EXPECT_EQ(ran.load(), 1000);
}

TEST(DispatchersTest, AThreadPoolTakesBurstsFromManyThreadsBeyondItsRing) {
    constexpr int POSTERS = 4;
    constexpr int JOBS = 15000;  // 60 000 in all, more than the ring holds at once
    std::atomic<int> ran{0};
    {
        ThreadPool pool(6);
        std::vector<std::thread> posters;
        for (int p = 0; p < POSTERS; ++p) {
            posters.emplace_back([&] {
                for (int i = 0; i < JOBS; ++i) {
                    pool.post([&, i] {
                        ran.fetch_add(1);
                        if (i % 100 == 0) pool.post([&] { ran.fetch_add(1); });  // from a worker
                    });
                }
            });
        }
        for (auto& poster : posters) poster.join();
    }
    EXPECT_EQ(ran.load(), POSTERS * (JOBS + JOBS / 100));
}

TEST(DispatchersTest, OneThreadRunsTheJobsInPostingOrderThroughTheOverflowToo) {
    std::vector<int> order;  // only the pool's one thread writes it
    {
        ThreadPool pool(1);
        Signal release;
        pool.post([&] { release.wait(); });  // holds the thread while the queue overflows
        for (int i = 0; i < 40000; ++i) pool.post([&, i] { order.push_back(i); });
        release.raise();
    }
    ASSERT_EQ(order.size(), 40000U);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(DispatchersTest, AThreadPoolStartsItsThreadsWithTheFirstWorkPostedFromAnyThread) {
    { ThreadPool unused(4); }  // ends without threads to join
    constexpr int POSTERS = 4;
    std::atomic<int> ran{0};
    {
        ThreadPool pool(4);
        EXPECT_FALSE(pool.started());
        // The first posts race each other: the threads start once, and no job is left behind.
        std::latch go(POSTERS);
        std::vector<std::thread> posters;
        for (int p = 0; p < POSTERS; ++p) {
            posters.emplace_back([&] {
                go.arrive_and_wait();
                pool.post([&] { ran.fetch_add(1); });
            });
        }
        for (auto& poster : posters) poster.join();
        EXPECT_TRUE(pool.started());
        Signal done;
        pool.post([&] { done.raise(); });
        done.wait();
    }
    EXPECT_EQ(ran.load(), POSTERS);
}

TEST(DispatchersTest, AnElasticPoolGivesEveryBlockedJobAThreadOfItsOwn) {
    constexpr int JOBS = 32;
    ElasticThreadPool pool(64);
    std::latch allStarted(JOBS);
    std::latch allDone(JOBS);
    // No job ends before all have started: a pool that did not grow would never get there.
    for (int i = 0; i < JOBS; ++i) {
        pool.post([&] {
            allStarted.arrive_and_wait();
            allDone.count_down();
        });
    }
    allDone.wait();
    EXPECT_GE(pool.threadCount(), static_cast<std::size_t>(JOBS));
    EXPECT_LE(pool.threadCount(), 64U);
}

TEST(DispatchersTest, TheManualMainDispatcherRunsWorkOnlyWhenDrained) {
    ManualMainDispatcher main;
    Recorder<std::string> ran;
    std::thread worker([&] {
        EXPECT_FALSE(main.isMainThread());
        main.post([&] {
            ran.add("first");
            main.post([&] { ran.add("posted while draining"); });
        });
        main.post([&] { ran.add("second"); });
    });
    worker.join();
    EXPECT_TRUE(main.isMainThread());
    EXPECT_EQ(main.pending(), 2U);
    EXPECT_TRUE(ran.values().empty());
    EXPECT_EQ(main.drain(), 3U);
    EXPECT_EQ(ran.values(), (std::vector<std::string>{"first", "second", "posted while draining"}));
}

TEST(DispatchersTest, RunUntilWaitsForTheWorkThatIsPostedBack) {
    ManualMainDispatcher main;
    std::string result;
    std::thread worker([&] { main.post([&] { result = "priced"; }); });
    main.runUntil([&] { return !result.empty(); });
    worker.join();
    EXPECT_EQ(result, "priced");
}

TEST(DispatchersTest, TheProcessPoolsRunWork) {
    for (Dispatcher* dispatcher : {&Dispatchers::background(), &Dispatchers::io()}) {
        Signal done;
        dispatcher->post([&] { done.raise(); });
        done.wait();
    }
}

}  // namespace
}  // namespace cartavo::util
