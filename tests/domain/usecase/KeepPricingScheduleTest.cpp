// The retry loop over scans waiting for a price, in virtual time, with the real pass and pricing
// use cases over the fakes. Each pass over a scan still unanswered makes one price request, so
// the request times are the pass times.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "domain/usecase/KeepPricingAwaitingScansUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/PricingAnswers.h"
#include "util/AppLog.h"
#include "util/concurrent/StateValue.h"

namespace cartavo::domain {
namespace {

using namespace std::chrono_literals;

class KeepPricingScheduleTest : public UseCaseTest {
protected:
    void SetUp() override {
        pricing.answerAll(testing::failedAnswer());
        pricing.calls().before("pricesFor", [this] {
            std::lock_guard lock(mutex_);
            passes_.push_back(time.monotonicNow() / 1s);
        });
    }

    // Seconds since the start at which passes priced something.
    std::vector<int64_t> passes() const {
        std::lock_guard lock(mutex_);
        return passes_;
    }

    // A scan that waits for a price.
    void waitingScan() {
        const int64_t id = scanOf("Castlevania");
        std::set<int64_t> ids = awaiting.ids();
        ids.insert(id);
        awaiting.put(ids);
    }

    void start(std::vector<int64_t> delays = {15000, 30000, 60000, 120000}) {
        loop_.emplace(awaiting, pass, online, time, std::move(delays));
        foreground.launch([this] { loop_->invoke(); });
        time.runUntilIdle();
    }

    // The network as a stream that can repeat a value: each set bumps the counter.
    void network(bool reachable) {
        reachability.update([&](const auto& now) { return std::pair(now.first + 1, reachable); });
        time.runUntilIdle();
    }

    util::StateValue<std::pair<int, bool>> reachability{{0, true}};
    util::Flow<bool> online = reachability.flow().map([](const auto& r) { return r.second; });
    PriceAwaitingScansUseCase pass{
        awaiting, history,
        PriceScanUseCase(pricing, SavePriceSnapshotUseCase(history, time),
                         AwaitingPriceUseCase(awaiting, keys))};

private:
    mutable std::mutex mutex_;
    std::vector<int64_t> passes_;
    std::optional<KeepPricingAwaitingScansUseCase> loop_;

protected:
    // Declared last: ends the loop before what it uses goes.
    util::TaskScope foreground = util::TaskScope::supervisor(util::Dispatchers::io());
};

TEST_F(KeepPricingScheduleTest, PassesCome15_30_60ThenEvery120SecondsWhileAScanWaits) {
    waitingScan();
    start();
    time.advanceBy(345s);
    EXPECT_EQ(passes(), (std::vector<int64_t>{15, 45, 105, 225, 345}));
}

TEST_F(KeepPricingScheduleTest, ALadderOfOneWaitRepeatsIt) {
    EXPECT_THROW(KeepPricingAwaitingScansUseCase(awaiting, pass, online, time, {}),
                 std::invalid_argument);
    waitingScan();
    start({10000});
    time.advanceBy(30s);
    EXPECT_EQ(passes(), (std::vector<int64_t>{10, 20, 30}));
}

TEST_F(KeepPricingScheduleTest, ANetworkReturnDuringAWaitStartsAPassAtOnce) {
    network(false);
    waitingScan();
    start();
    time.advanceBy(20s);  // a pass at 15, then the wait of 30 s
    network(true);
    network(true);  // true after true: nothing more
    EXPECT_EQ(passes(), (std::vector<int64_t>{15, 20}));
    // The cut wait still counted: the next one is 60 s.
    time.advanceBy(60s);
    EXPECT_EQ(passes(), (std::vector<int64_t>{15, 20, 80}));
}

TEST_F(KeepPricingScheduleTest, NeitherTheFirstValueNorTrueAfterTrueCutsAWait) {
    waitingScan();
    start();  // the first value is true
    time.advanceBy(5s);
    network(true);
    time.advanceBy(9s);
    EXPECT_TRUE(passes().empty());
    time.advanceBy(1s);
    EXPECT_EQ(passes(), std::vector<int64_t>{15});
}

TEST_F(KeepPricingScheduleTest, AReturnWhileNothingWaitedDoesNotShortenTheFirstWait) {
    network(false);
    start();
    network(true);
    time.advanceBy(10s);
    waitingScan();
    time.runUntilIdle();
    time.advanceBy(14s);
    EXPECT_TRUE(passes().empty());
    time.advanceBy(1s);
    EXPECT_EQ(passes(), std::vector<int64_t>{25});
}

TEST_F(KeepPricingScheduleTest, AnEmptySetDoesNotPollAndANewScanStartsTheLadderAfresh) {
    start();
    time.advanceBy(1h);
    EXPECT_TRUE(passes().empty());
    EXPECT_EQ(history.calls().count("getById"), 0U);
    EXPECT_EQ(time.pendingTimers(), 0U);

    waitingScan();
    time.runUntilIdle();
    time.advanceBy(15s);
    EXPECT_EQ(passes(), std::vector<int64_t>{3615});
}

TEST_F(KeepPricingScheduleTest, APricedSetEndsThePasses) {
    pricing.answerAll(testing::guideAnswer(Market::US, {{ItemCondition::LOOSE, 2000}}));
    waitingScan();
    start();
    time.advanceBy(15s);
    EXPECT_TRUE(awaiting.ids().empty());
    time.advanceBy(1h);
    EXPECT_EQ(passes(), std::vector<int64_t>{15});
    EXPECT_EQ(time.pendingTimers(), 0U);
}

TEST_F(KeepPricingScheduleTest, AFailingPassIsLoggedAndTheScheduleGoesOn) {
    util::AppLog::Capture log;
    waitingScan();
    history.calls().fail("getById", "database locked");
    start();
    time.advanceBy(15s);
    history.calls().clearHooks();
    time.advanceBy(30s);

    EXPECT_EQ(passes(), std::vector<int64_t>{45});
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[KeepPricingAwaitingScans] a pass failed: database locked"),
              lines.end());
}

TEST_F(KeepPricingScheduleTest, AScanNotedAsTheSetEmptiesIsNeverLeftWaiting) {
    // The set's stream merges quick changes: {x} -> {} -> {y} may reach the loop as {x}, {y}.
    // A job notes the next scan as soon as it sees the set empty, racing the loop's own reads.
    constexpr int ROUNDS = 1000;
    pricing.answerAll(testing::guideAnswer(Market::US, {{ItemCondition::LOOSE, 2000}}));
    std::atomic<int> noted{0};
    util::TaskScope noter = util::TaskScope::supervisor(util::Dispatchers::io());
    noter.launch([&] {
        awaiting.observe().collect([&](const std::set<int64_t>& ids) {
            if (!ids.empty() || noted == ROUNDS) return;
            awaiting.add(scanOf("Round " + std::to_string(noted.load())));
            ++noted;
        });
    });
    time.runUntilIdle();
    start();

    // Every scan waits at most the longest step of the ladder for its attempt.
    size_t priced = 0;
    while (priced < static_cast<size_t>(ROUNDS)) {
        time.advanceBy(120s);
        const size_t now = pricing.requests().size();
        ASSERT_GT(now, priced) << "scan " << noted << " was left waiting after " << priced
                               << " rounds";
        priced = now;
    }
    time.runUntilIdle();
    EXPECT_EQ(noted, ROUNDS);
    EXPECT_TRUE(awaiting.ids().empty());
    EXPECT_EQ(pricing.requests().size(), static_cast<size_t>(ROUNDS));
}

TEST_F(KeepPricingScheduleTest, CancellingEndsTheLoopInAWaitAndInAPass) {
    waitingScan();
    KeepPricingAwaitingScansUseCase loop(awaiting, pass, online, time);
    EXPECT_TRUE(endsCancelledWhenParked([&] { loop.invoke(); }));  // resting in the first wait
    EXPECT_EQ(time.pendingTimers(), 0U);

    pricing.calls().before("pricesFor", &parkUntilCancelled);
    EXPECT_TRUE(endsCancelledWhenParked([&] { loop.invoke(); }, 15s));  // parked in its request
    EXPECT_EQ(pricing.requests().size(), 1U);
    EXPECT_EQ(awaiting.ids().size(), 1U);
}

}  // namespace
}  // namespace cartavo::domain
