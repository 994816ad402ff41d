#include "util/concurrent/VirtualTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "util/concurrent/Deadlock.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/SystemTime.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/ThreadPool.h"
#include "util/concurrent/WithTimeout.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using testing::expectEndsWithin;
using testing::Recorder;

const Instant START = *Instant::parse("2025-03-06T12:00:00Z");

TEST(VirtualTimeTest, NowAndDelaysAgree) {
    VirtualTime time(START);
    const Clock& clock = time;  // what code that only reads the time is given
    ThreadPool pool(2);
    auto scope = TaskScope::supervisor(pool);
    Recorder<std::string> seen;
    scope.launch([&] {
        delay(time, 2s);
        seen.add(clock.now().toString());
        delay(time, 5s);
        seen.add(clock.now().toString());
    });

    time.advanceBy(1999ms);
    EXPECT_TRUE(seen.values().empty());
    time.advanceBy(1ms);
    EXPECT_EQ(seen.values(), std::vector<std::string>{"2025-03-06T12:00:02Z"});
    // The second wait ends at its own deadline inside the span, and reads that time.
    time.advanceBy(60s);
    EXPECT_EQ(seen.values(),
              (std::vector<std::string>{"2025-03-06T12:00:02Z", "2025-03-06T12:00:07Z"}));
    EXPECT_EQ(time.now().toString(), "2025-03-06T12:01:02Z");
}

TEST(VirtualTimeTest, TimersFireInDeadlineOrderThenInScheduleOrder) {
    VirtualTime time;
    Recorder<std::string> fired;
    const auto t0 = time.monotonicNow();
    auto c = time.schedule(t0 + 3s, [&] { fired.add("c at 3 s"); });
    auto a1 = time.schedule(t0 + 1s, [&] { fired.add("a1 at 1 s"); });
    auto b = time.schedule(t0 + 2s, [&] { fired.add("b at 2 s"); });
    auto a2 = time.schedule(t0 + 1s, [&] { fired.add("a2 at 1 s"); });
    auto cancelled = time.schedule(t0 + 2s, [&] { fired.add("cancelled"); });
    cancelled.cancel();
    EXPECT_EQ(time.pendingTimers(), 4U);

    time.advanceBy(10s);
    EXPECT_EQ(fired.values(),
              (std::vector<std::string>{"a1 at 1 s", "a2 at 1 s", "b at 2 s", "c at 3 s"}));
    EXPECT_EQ(time.pendingTimers(), 0U);
}

TEST(VirtualTimeTest, AdvancingFiresTheWaitsALoopSchedulesInsideTheSpan) {
    VirtualTime time;
    ThreadPool pool(1);
    auto scope = TaskScope::supervisor(pool);
    Recorder<int64_t> ticks;
    scope.launch([&] {
        while (true) {
            delay(time, 2s);
            ticks.add(time.now().millisecondsSince(Instant::fromEpochSeconds(0)));
        }
    });
    time.advanceBy(9s);
    EXPECT_EQ(ticks.values(), (std::vector<int64_t>{2000, 4000, 6000, 8000}));
    time.advanceBy(1s);
    EXPECT_EQ(ticks.size(), 5U);
}

TEST(VirtualTimeTest, RunUntilIdleWaitsUntilEveryTaskRests) {
    VirtualTime time;
    ThreadPool pool(3);
    auto scope = TaskScope::supervisor(pool);
    std::atomic<int> steps{0};
    Signal never;
    // A chain of tasks, each launching the next after some work, the last one left waiting.
    std::function<void(int)> step = [&](int left) {
        for (int i = 0; i < 1000; ++i) steps.fetch_add(1);
        if (left > 0) {
            scope.launch([&, left] { step(left - 1); });
        } else {
            never.wait();
        }
    };
    scope.launch([&] { step(20); });
    time.runUntilIdle();
    EXPECT_EQ(steps.load(), 21000);
}

TEST(VirtualTimeTest, AWaitEndedEarlyLeavesNoTimerBehind) {
    VirtualTime time;
    ThreadPool pool(1);
    auto scope = TaskScope::supervisor(pool);
    Signal wake;
    std::atomic<bool> woken{false};
    scope.launch([&] { woken = wake.waitFor(time, 1h); });
    time.runUntilIdle();
    EXPECT_EQ(time.pendingTimers(), 1U);
    wake.raise();
    time.runUntilIdle();
    EXPECT_TRUE(woken.load());
    EXPECT_EQ(time.pendingTimers(), 0U);
}

TEST(VirtualTimeTest, AJobWaitingForAThreadOfAFullPoolIsNotBusy) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Dispatcher>()> make;
    };
    const Case cases[] = {
        {"a pool of one thread",
         [] {
             return std::make_unique<ThreadPool>(1);
         }},
        {"an elastic pool at its limit",
         [] {
             return std::make_unique<ElasticThreadPool>(1);
         }},
    };
    for (const auto& c : cases) {
        VirtualTime time;
        const auto pool = c.make();
        Recorder<std::string> seen;
        {
            auto scope = TaskScope::supervisor(*pool);
            scope.launch([&] {
                delay(time, 1s);
                seen.add("waited 1 s");
            });
            scope.launch([&] { seen.add("ran after it"); });  // queued behind the delay
            expectEndsWithin(c.name, [&] { time.advanceBy(1s); });
            EXPECT_EQ(seen.values(), (std::vector<std::string>{"waited 1 s", "ran after it"}))
                << c.name;
        }
    }
}

TEST(SystemTimeTest, TimersFireOnTheTimerThreadAndWaitsEndWithoutTheirLimit) {
    const SystemTime& time = SystemTime::instance();
    Signal fired;
    // Already due: the timer thread fires it without any time passing.
    auto timer = time.schedule(time.monotonicNow(), [&] { fired.raise(); });
    fired.wait();

    Signal wake;
    wake.raise();
    EXPECT_TRUE(wake.waitFor(time, 1h));
    EXPECT_FALSE(wake.waitFor(time, 0s));
    EXPECT_EQ(withTimeout(time, 1h, [] { return 7; }), 7);
}

TEST(SystemTimeTest, AnAbortThatTakesLongDoesNotHoldTheTimerThread) {
    const SystemTime& time = SystemTime::instance();
    ElasticThreadPool pool;
    auto scope = TaskScope::supervisor(pool);
    Signal aborting;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto outcome = scope.async([&] {
        return orFallback(
            [&] {
                return withTimeout(time, 1ms, [&] {
                    // An outside library whose abort blocks until the transfer has wound down.
                    std::stop_callback slowAbort(currentStopToken(), [&] {
                        aborting.raise();
                        released.wait();
                    });
                    Signal never;
                    never.wait();
                    return std::string("answered");
                });
            },
            std::string("timed out"));
    });
    aborting.wait();
    // The abort is blocked now; timers of unrelated waits still fire.
    expectEndsWithin("a 1 ms delay while an abort blocks", [&] { delay(time, 1ms); });
    release.set_value();
    EXPECT_EQ(outcome.await(), "timed out");
}

}  // namespace
}  // namespace cartavo::util
