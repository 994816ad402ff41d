// Every blocking point of the kit honours the current task's cancellation, on entry and while
// blocked, and so does a blocking call from outside the kit made through callOutside. The kit's
// README quotes the stretch marked "[readme callOutside]" (KitReadmeTest checks it).

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "util/concurrent/Combine.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/Mutex.h"
#include "util/concurrent/OutsideCall.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/SystemTime.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"
#include "util/concurrent/WithTimeout.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using testing::Recorder;

static_assert(!std::is_base_of_v<std::exception, Cancelled>,
              "a catch of std::exception must never swallow a cancellation");

struct Blocking {
    VirtualTime time;
    ElasticThreadPool pool;
    Signal signal;
    Mutex heldByTheTest;
    StateValue<int> value{0};
    TaskScope elsewhere = TaskScope::supervisor(pool);
    Deferred<int> neverEnding;

    Blocking() {
        heldByTheTest.lock();
        Signal* never = &signal;
        neverEnding = elsewhere.async([never] {
            never->wait();
            return 0;
        });
    }
    ~Blocking() {
        elsewhere.cancel();
        heldByTheTest.unlock();
    }
};

struct Case {
    const char* name;
    std::function<void(Blocking&)> block;
};

const Case CASES[] = {
    {"delay",
     [](Blocking& b) {
         delay(b.time, 1h);
     }},
    {"signal",
     [](Blocking& b) {
         b.signal.wait();
     }},
    {"signal with a limit",
     [](Blocking& b) {
         (void)b.signal.waitFor(b.time, 1h);
     }},
    {"lock",
     [](Blocking& b) {
         std::lock_guard lock(b.heldByTheTest);
     }},
    {"value",
     [](Blocking& b) {
         b.value.waitFor([](int v) { return v > 0; });
     }},
    {"value with a limit",
     [](Blocking& b) {
         (void)b.value.waitFor([](int v) { return v > 0; }, b.time, 1h);
     }},
    {"await",
     [](Blocking& b) {
         (void)b.neverEnding.await();
     }},
    {"await with a limit",
     [](Blocking& b) {
         (void)b.neverEnding.awaitFor(b.time, 1h);
     }},
    {"join",
     [](Blocking& b) {
         b.neverEnding.join();
     }},
    {"stream",
     [](Blocking& b) {
         b.value.flow().collect([](int) {});
     }},
    {"first value",
     [](Blocking& b) {
         (void)b.value.flow().filter([](int v) { return v > 0; }).first();
     }},
    {"combined stream",
     [](Blocking& b) {
         combine(b.value.flow(), b.value.flow(), [](int x, int y) {
             return x + y;
         }).collect([](int) {});
     }},
    {"quiet-time filter",
     [](Blocking& b) {
         b.value.flow().debounce(b.time, 1h).collect([](int) {});
     }},
    {"latest wins",
     [](Blocking& b) {
         b.value.flow().collectLatest([&](int) { b.signal.wait(); });
     }},
};

TEST(BlockingPointsTest, CancellationWhileBlockedEndsTheWaitWithCancelled) {
    for (const auto& c : CASES) {
        Blocking b;
        Recorder<std::string> log;
        auto scope = TaskScope::supervisor(b.pool);
        auto job = scope.launch([&] {
            try {
                c.block(b);
                log.add("returned");
            } catch (const Cancelled&) {
                log.add("cancelled");
                throw;
            }
        });
        b.time.runUntilIdle();
        EXPECT_FALSE(job.isDone()) << c.name;
        job.cancel();
        job.join();
        EXPECT_TRUE(job.isCancelled()) << c.name;
        EXPECT_EQ(log.values(), std::vector<std::string>{"cancelled"}) << c.name;
        b.time.runUntilIdle();
        EXPECT_EQ(b.time.pendingTimers(), 0U) << c.name << ": a timer was left behind";
    }
}

TEST(BlockingPointsTest, ACancelledTaskThrowsAtOnceWithoutBlocking) {
    for (const auto& c : CASES) {
        Blocking b;
        auto scope = TaskScope::supervisor(b.pool);
        auto outcome = scope.async([&] {
            std::stop_source stopped;
            stopped.request_stop();
            StopTokenScope bind(stopped.get_token());
            try {
                c.block(b);
                return "returned";
            } catch (const Cancelled&) {
                return "cancelled";
            }
        });
        EXPECT_STREQ(outcome.await(), "cancelled") << c.name;
    }
}

TEST(BlockingPointsTest, ALongLoopSeesItsCancellationThroughCheckCancelled) {
    Blocking b;
    auto scope = TaskScope::supervisor(b.pool);
    StateValue<bool> looping(false);
    auto job = scope.launch([&] {
        while (true) {
            looping.set(true);
            checkCancelled();
        }
    });
    looping.waitFor([](bool on) { return on; });
    job.cancel();
    job.join();
    EXPECT_TRUE(job.isCancelled());
}

// Stands in for a foreign library's transfer that blocks until the answer comes or it is told to
// abort, as a transfer of many seconds does; aborted, it fails with its own error.
class SlowTransfer {
public:
    std::string perform() {
        std::unique_lock lock(mutex_);
        started_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return answered_ || aborted_; });
        if (aborted_) throw std::runtime_error("transfer aborted");
        return "200 OK";
    }
    void abort() {
        std::lock_guard lock(mutex_);
        aborted_ = true;
        changed_.notify_all();
    }
    void waitUntilStarted() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    bool answered_ = false;
    bool aborted_ = false;
};

// [readme callOutside]
std::string fetch(SlowTransfer& transfer) {
    return callOutside([&] { return transfer.perform(); }, [&] { transfer.abort(); });
}
// [/readme]

TEST(OutsideCallTest, AnAbortedCallEndsAsTheCancellationThatAbortedIt) {
    ElasticThreadPool pool;
    auto scope = TaskScope::supervisor(pool);

    SlowTransfer cancelled;
    auto answer = scope.async([&] { return fetch(cancelled); });
    cancelled.waitUntilStarted();
    answer.cancel();
    answer.join();
    EXPECT_TRUE(answer.isCancelled()) << "not the transfer's own error";

    // A transfer blocks outside the kit, so virtual time would wait for it: real time here.
    SlowTransfer timed;
    auto limited = scope.async([&] {
        return recoverFailure(
            [&] { return withTimeout(SystemTime::instance(), 10ms, [&] { return fetch(timed); }); },
            [](const std::exception& error) { return std::string(error.what()); });
    });
    EXPECT_EQ(limited.await(), "timed out after 10 ms");
}

TEST(OutsideCallTest, AFailureOfItsOwnAndAResultStayAsTheyAre) {
    EXPECT_EQ(callOutside([] { return 7; }, [] {}), 7);
    EXPECT_THROW(callOutside([]() -> int { throw std::runtime_error("404"); }, [] {}),
                 std::runtime_error);
    std::stop_source stopped;
    stopped.request_stop();
    StopTokenScope bind(stopped.get_token());
    bool called = false;
    EXPECT_THROW(callOutside([&] { called = true; }, [] {}), Cancelled);
    EXPECT_FALSE(called) << "a cancelled task does not start the call";
}

TEST(MutexTest, IsNotReentrant) {
    Mutex mutex;
    mutex.lock();
    EXPECT_THROW(mutex.lock(), std::logic_error);
    EXPECT_FALSE(mutex.try_lock());
    mutex.unlock();
    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
    EXPECT_THROW(mutex.unlock(), std::logic_error);
}

TEST(MutexTest, LetsOneTaskAtATimeIn) {
    ElasticThreadPool pool;
    Mutex mutex;
    int counter = 0;  // guarded by `mutex` only
    {
        auto scope = TaskScope::structured(pool);
        for (int t = 0; t < 8; ++t) {
            scope.launch([&] {
                for (int i = 0; i < 2000; ++i) mutex.withLock([&] { ++counter; });
            });
        }
        scope.join();
    }
    EXPECT_EQ(counter, 16000);
}

TEST(SignalTest, RaisedTwiceBeforeItIsTakenCountsOnce) {
    Signal signal;
    signal.raise();
    signal.raise();
    EXPECT_TRUE(signal.take());
    EXPECT_FALSE(signal.take());

    VirtualTime time;
    ElasticThreadPool pool;
    auto scope = TaskScope::supervisor(pool);
    signal.raise();
    signal.raise();
    auto waits = scope.async([&] {
        std::vector<std::pair<bool, int64_t>> ends;
        for (int i = 0; i < 2; ++i) {
            const bool signalled = signal.waitFor(time, 10s);
            ends.emplace_back(signalled, time.monotonicNow() / 1s);
        }
        return ends;
    });
    time.advanceBy(10s);
    EXPECT_EQ(waits.await(), (std::vector<std::pair<bool, int64_t>>{{true, 0}, {false, 10}}));
}

TEST(SignalTest, AWaitEndsAtTheDelayOrAtTheSignalWhicheverComesFirst) {
    struct WaitCase {
        const char* name;
        std::optional<std::chrono::seconds> raisedAt;
        bool signalled;
        int64_t endedAt;
    };
    const WaitCase cases[] = {
        {"signal first", 5s, true, 5},
        {"delay first", 20s, false, 15},
        {"no signal", std::nullopt, false, 15},
    };
    for (const auto& c : cases) {
        VirtualTime time;
        ElasticThreadPool pool;
        auto scope = TaskScope::supervisor(pool);
        Signal signal;
        auto wait = scope.async([&] {
            const bool signalled = signal.waitFor(time, 15s);
            return std::make_pair(signalled, time.monotonicNow() / 1s);
        });
        if (c.raisedAt) {
            time.advanceBy(*c.raisedAt);
            signal.raise();
        }
        time.advanceBy(30s);
        EXPECT_EQ(wait.await(), std::make_pair(c.signalled, c.endedAt)) << c.name;
        // A signal after the wait is left for the next one.
        EXPECT_EQ(signal.take(), c.raisedAt && !c.signalled) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::util
