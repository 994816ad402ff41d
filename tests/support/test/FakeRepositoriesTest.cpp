// The fakes with logic of their own keep the contracts later tests rely on (those of the scan and
// owned repositories: CollectionStoresContractTest).

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/model/Market.h"
#include "support/FakeLotRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeValueRefreshLog.h"
#include "support/FlowRecorder.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::testing {
namespace {

using namespace std::chrono_literals;

class FakeRepositoriesTest : public ::testing::Test {
protected:
    util::VirtualTime time{util::Instant::parse("2025-03-06T12:00:00Z").value()};
};

TEST_F(FakeRepositoriesTest, ALotStartsAfreshAndAnAskingPriceNeedsBothValues) {
    FakeLotRepository lots;
    lots.startLot(util::Instant::fromEpochSeconds(100, 123456789));
    lots.setAskingPrice(domain::LotAsking{.cents = 1000, .currency = "USD"});
    lots.markAddedToOwn({4, 5});

    lots.unmarkAddedToOwn({5, 6});
    EXPECT_EQ(lots.observeAddedToOwn().first(), std::set<int64_t>{4});

    lots.startLot(util::Instant::fromEpochSeconds(200));
    EXPECT_EQ(lots.observeAskingPrice().first(), std::nullopt);
    EXPECT_TRUE(lots.observeAddedToOwn().first().empty());

    lots.startLot(util::Instant::fromEpochSeconds(300, 123456789));
    EXPECT_EQ(lots.observeActiveLotStart().first(), util::Instant::fromEpochMilliseconds(300123));
    lots.put({.startedAtMillis = 1, .askingCents = 500});
    EXPECT_EQ(lots.observeAskingPrice().first(), std::nullopt);
}

TEST_F(FakeRepositoriesTest, AClearWinsOverARefreshThatStartedBeforeIt) {
    FakeValueRefreshLog log;
    const util::Instant now = time.now() + 1500us;
    const uint64_t atStart = log.clearCount();
    log.clear();
    EXPECT_FALSE(log.recordRefresh(now, atStart));
    EXPECT_EQ(log.lastRefreshedAt(), std::nullopt);

    EXPECT_TRUE(log.recordRefresh(now, log.clearCount()));
    EXPECT_EQ(log.lastRefreshedAt(), time.now() + 1ms) << "millisecond precision";
}

TEST_F(FakeRepositoriesTest, SettingsKeepTheStoresDefaultsAndTheRecognitionSwitch) {
    FakeSettingsRepository locked;
    EXPECT_FALSE(locked.hasChosenMarket());
    EXPECT_EQ(locked.currentMarket(), domain::Market::US);
    EXPECT_TRUE(locked.currentCrashReporting());
    EXPECT_EQ(locked.currentGeminiModel(), "gemini-3.5-flash-lite");
    locked.setRecognitionProvider("gemini");
    EXPECT_EQ(locked.currentRecognitionProvider(), "gemini_nano");
    EXPECT_EQ(locked.observeRecognitionProvider().first(), "gemini_nano");
    locked.put({.market = "MOON"});
    EXPECT_TRUE(locked.hasChosenMarket());
    EXPECT_EQ(locked.currentMarket(), domain::Market::US);

    FakeSettingsRepository open(true);
    open.setRecognitionProvider("gemini");
    EXPECT_EQ(open.currentRecognitionProvider(), "gemini");
    FlowRecorder markets(open.observeMarket());
    time.runUntilIdle();
    open.setMarket(domain::Market::UK);
    time.runUntilIdle();
    open.setMarket(domain::Market::UK);
    time.runUntilIdle();
    EXPECT_EQ(markets.values(),
              (std::vector<domain::Market>{domain::Market::US, domain::Market::UK}));
}

}  // namespace
}  // namespace cartavo::testing
