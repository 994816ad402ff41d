// The kit against two loops of the app, in virtual time: the session-key fetch with its retry
// ladder, and the passes over scans that wait for a price. Both loops are small stand-ins written
// here the way the real ones are meant to be written with the kit; the kit's README quotes the
// stretches marked "[readme NAME]" (KitReadmeTest checks them).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using testing::Recorder;

// [readme retryLadder]
// A network watch: raises `wake` when the network comes back (true after false); the first
// value, and true after true, do not.
void watchNetwork(const Flow<bool>& online, Signal& wake) {
    std::optional<bool> previous;
    online.collect([&](bool now) {
        if (now && previous == false) wake.raise();
        previous = now;
    });
}

// The fetch loop of the session keys: attempts until one succeeds, waiting along the ladder
// between failures; a retry request, or the network coming back, ends the current wait at once.
class KeyFetchLoop {
public:
    static constexpr std::array<milliseconds, 5> RETRY_DELAYS_MS{2000ms, 5000ms, 15000ms, 30000ms,
                                                                 60000ms};

    KeyFetchLoop(const TimeSource& time, std::function<bool()> fetch)
        : time_(time), fetch_(std::move(fetch)) {}

    void run() {
        for (std::size_t attempt = 0;; ++attempt) {
            if (fetch_()) return;
            const auto wait = RETRY_DELAYS_MS[std::min(attempt, RETRY_DELAYS_MS.size() - 1)];
            retrySignal_.waitFor(time_, wait);
        }
    }
    void retryNow() { retrySignal_.raise(); }
    void watch(const Flow<bool>& online) { watchNetwork(online, retrySignal_); }

private:
    const TimeSource& time_;
    std::function<bool()> fetch_;
    Signal retrySignal_;
};
// [/readme]

// The passes over scans waiting for a price: while the waiting set is not empty, a pass after
// each wait of the ladder, the last wait repeating; a network return cuts the current wait short.
class KeepPricingLoop {
public:
    static constexpr std::array<milliseconds, 4> DEFAULT_RETRY_DELAYS_MS{15000ms, 30000ms, 60000ms,
                                                                         120000ms};

    KeepPricingLoop(const TimeSource& time, StateValue<std::set<int64_t>>& awaiting,
                    Flow<bool> online, std::function<void()> pass)
        : time_(time), awaiting_(awaiting), online_(std::move(online)), pass_(std::move(pass)) {}

    void invoke() {
        Signal wake;
        auto scope = TaskScope::structured(Dispatchers::io());
        scope.launch([&] { watchNetwork(online_, wake); });
        scope.launch([&] {
            awaiting_.flow()
                .map([](const std::set<int64_t>& ids) { return !ids.empty(); })
                .distinctUntilChanged()
                .collectLatest([&](bool waiting) {
                    if (!waiting) return;
                    wake.take();  // a return from before anything waited does not count
                    for (std::size_t attempt = 0;; ++attempt) {
                        const auto last = DEFAULT_RETRY_DELAYS_MS.size() - 1;
                        wake.waitFor(time_, DEFAULT_RETRY_DELAYS_MS[std::min(attempt, last)]);
                        pass_();
                        if (awaiting_.value().empty()) return;
                    }
                });
        });
        scope.join();
    }

private:
    const TimeSource& time_;
    StateValue<std::set<int64_t>>& awaiting_;
    Flow<bool> online_;
    std::function<void()> pass_;
};

class RetryScheduleTest : public ::testing::Test {
protected:
    // Seconds of virtual time since the test began.
    int64_t seconds() const { return time.monotonicNow() / 1s; }

    VirtualTime time;
    Recorder<int64_t> attempts;
    StateValue<bool> online{true};
};

TEST_F(RetryScheduleTest, KeyFetchWaitsAlongTheLadderAfterEachFailure) {
    // [readme virtualTimeTest]
    KeyFetchLoop loop(time, [&] {
        attempts.add(seconds());
        return false;
    });
    auto application = TaskScope::supervisor(Dispatchers::io());
    application.launch([&] { loop.run(); });
    time.advanceBy(171s);
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{0, 2, 7, 22, 52, 112}));
    time.advanceBy(1s);  // 60 s again after the last step
    EXPECT_EQ(attempts.values().back(), 172);
    // [/readme]
}

TEST_F(RetryScheduleTest, ARetryDuringTheThirtySecondWaitStartsTheNextAttemptAtOnce) {
    KeyFetchLoop loop(time, [&] {
        attempts.add(seconds());
        return false;
    });
    auto application = TaskScope::supervisor(Dispatchers::io());
    application.launch([&] { loop.run(); });
    time.advanceBy(32s);  // attempts at 0, 2, 7, 22; the wait of 30 s runs until 52
    loop.retryNow();
    time.runUntilIdle();
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{0, 2, 7, 22, 32}));
    // The ladder goes on where it was: 60 s, not 2 s.
    time.advanceBy(59s);
    EXPECT_EQ(attempts.size(), 5U);
    time.advanceBy(1s);
    EXPECT_EQ(attempts.values().back(), 92);
}

TEST_F(RetryScheduleTest, RetriesRequestedDuringAnAttemptEndTheNextWaitOnce) {
    KeyFetchLoop* self = nullptr;
    KeyFetchLoop loop(time, [&] {
        attempts.add(seconds());
        if (attempts.size() == 2) {
            self->retryNow();
            self->retryNow();  // pending already: counts once
        }
        return false;
    });
    self = &loop;
    auto application = TaskScope::supervisor(Dispatchers::io());
    application.launch([&] { loop.run(); });
    time.advanceBy(20s);
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{0, 2, 2, 17}));
}

TEST_F(RetryScheduleTest, TheNetworkComingBackCutsTheKeyWaitShort) {
    online.set(false);
    KeyFetchLoop loop(time, [&] {
        attempts.add(seconds());
        return attempts.size() == 4;
    });
    auto application = TaskScope::supervisor(Dispatchers::io());
    application.launch([&] { loop.run(); });
    application.launch([&] { loop.watch(online.flow()); });
    time.advanceBy(1s);
    online.set(true);  // during the 2 s wait
    time.advanceBy(6s);
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{0, 1, 6}));
    time.advanceBy(15s);
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{0, 1, 6, 21}));
    // Success ends the loop: no wait is left.
    time.advanceBy(1h);
    EXPECT_EQ(attempts.size(), 4U);
    EXPECT_EQ(time.pendingTimers(), 0U);
}

class PassScheduleTest : public RetryScheduleTest {
protected:
    StateValue<std::set<int64_t>> awaiting{std::set<int64_t>{}};
    std::function<void()> onPass = [] {
    };
    KeepPricingLoop loop{time, awaiting, online.flow(), [this] {
                             attempts.add(seconds());
                             onPass();
                         }};
    // Ends before the loop and what it uses go.
    TaskScope application = TaskScope::supervisor(Dispatchers::io());

    void start() {
        application.launch([this] { loop.invoke(); });
        time.runUntilIdle();
    }
};

TEST_F(PassScheduleTest, PassesCome15_30_60ThenEvery120SecondsWhileAScanWaits) {
    awaiting.set({7});
    start();
    time.advanceBy(345s);
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{15, 45, 105, 225, 345}));
}

TEST_F(PassScheduleTest, ANetworkReturnCutsOnlyTheCurrentWaitShort) {
    online.set(false);
    awaiting.set({7});
    start();
    time.advanceBy(20s);  // pass at 15; waiting 30 s until 45
    online.set(true);
    time.runUntilIdle();
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{15, 20}));
    time.advanceBy(60s);  // the ladder moved on: 60 s
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{15, 20, 80}));
}

TEST_F(PassScheduleTest, ReturnsDuringAPassEndTheNextWaitAtOnceAndCountOnce) {
    Signal passGoesOn;
    awaiting.set({7});
    onPass = [&] {
        if (attempts.size() == 1) passGoesOn.wait();
    };
    start();
    time.advanceBy(15s);  // the first pass is running
    for (int i = 0; i < 2; ++i) {
        online.set(false);
        time.runUntilIdle();
        online.set(true);
        time.runUntilIdle();
    }
    passGoesOn.raise();
    time.advanceBy(60s);
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{15, 15, 75}));
}

TEST_F(PassScheduleTest, AReturnBeforeAnythingWaitedDoesNotShortenTheFirstWait) {
    online.set(false);
    start();
    time.advanceBy(5s);
    online.set(true);
    time.advanceBy(5s);
    awaiting.set({7});
    time.advanceBy(14s);
    EXPECT_TRUE(attempts.values().empty());
    time.advanceBy(1s);
    EXPECT_EQ(attempts.values(), std::vector<int64_t>{25});
}

TEST_F(PassScheduleTest, AnEmptySetEndsThePassesAndANewScanStartsTheLadderAgain) {
    awaiting.set({7});
    onPass = [&] {
        awaiting.set({});
    };  // the pass priced scan 7
    start();
    time.advanceBy(100s);
    EXPECT_EQ(attempts.values(), std::vector<int64_t>{15});
    EXPECT_EQ(time.pendingTimers(), 0U);

    onPass = [] {
    };
    awaiting.set({9});
    time.advanceBy(20s);  // pass at 115
    awaiting.set({});     // the scan was priced elsewhere: the wait until 145 stops
    time.advanceBy(100s);
    EXPECT_EQ(attempts.values(), (std::vector<int64_t>{15, 115}));
}

}  // namespace
}  // namespace cartavo::util
