#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "domain/usecase/EndLotUseCase.h"
#include "domain/usecase/IsLotRunningUseCase.h"
#include "domain/usecase/ObserveActiveLotUseCase.h"
#include "domain/usecase/SetLotAskingPriceUseCase.h"
#include "domain/usecase/StartLotUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/FlowRecorder.h"

namespace cartavo::domain {
namespace {

using namespace std::chrono_literals;
using testing::FlowRecorder;

class LotUseCaseTest : public UseCaseTest {
protected:
    // A scan made `offset` after now, priced at `cents` in `currency` when given.
    int64_t lotScan(std::chrono::milliseconds offset, std::optional<int64_t> cents,
                    const char* currency = "USD") {
        ScannedGame scan{.recognizedGame = {.title = "Game", .platform = "NES"},
                         .scannedAt = time.now() + offset};
        if (cents) scan.priceSnapshot = PriceSnapshot{.cents = *cents, .currency = currency};
        return history.put(scan);
    }

    std::optional<LotSummary> summary() {
        return ObserveActiveLotUseCase(lots, history, settings).invoke().first();
    }

    StartLotUseCase start{lots, time};
};

TEST_F(LotUseCaseTest, TotalsAndPayoutFollowTheMarketsFees) {
    struct Case {
        const char* name;
        Market market;
        std::vector<std::optional<int64_t>> prices;
        int64_t total;
        int64_t payout;
        int32_t unpriced;
    };
    const Case cases[] = {
        // 2999 - 40 - 397 and 1500 - 40 - 199 (13.25 % rounded half up)
        {"two US games", Market::US, {2999, 1500}, 4499, 3823, 0},
        {"a game cheaper than its fees adds 0 to the payout",
         Market::US,
         {2999, 1500, 30},
         4529,
         3823,
         0},
        {"unpriced games count apart", Market::US, {2999, std::nullopt}, 2999, 2562, 1},
        {"a market without fees pays out the total", Market::UK, {2999, 1500}, 4499, 4499, 0},
        {"no games", Market::US, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        storage.change([](auto& t) { t.scans.clear(); });
        settings.setMarket(c.market);
        start.invoke();
        const char* currency = properties(c.market).currency.data();
        for (const auto& cents : c.prices) lotScan(1s, cents, currency);

        const auto lot = summary();
        ASSERT_TRUE(lot) << c.name;
        EXPECT_EQ(lot->totalCents, c.total) << c.name;
        EXPECT_EQ(lot->payoutCents, c.payout) << c.name;
        EXPECT_EQ(lot->unpricedCount, c.unpriced) << c.name;
        EXPECT_EQ(lot->currency, properties(c.market).currency) << c.name;
    }
}

TEST_F(LotUseCaseTest, TheLotHoldsTheScansFromItsStartNewestFirst) {
    lotScan(-1ms, 100);  // a moment before the start
    start.invoke();
    const int64_t atStart = lotScan(0ms, 200);
    const int64_t later = lotScan(5s, 300);

    const auto lot = summary();

    ASSERT_TRUE(lot);
    EXPECT_EQ(lot->startedAt, time.now());
    ASSERT_EQ(lot->games.size(), 2U);
    EXPECT_EQ(lot->games[0].id, later);
    EXPECT_EQ(lot->games[1].id, atStart);
    EXPECT_EQ(lot->totalCents, 500);
}

TEST_F(LotUseCaseTest, AnotherCurrencyCountsAsUnpricedAndHidesTheAskingPrice) {
    start.invoke();
    lotScan(1s, 2000, "EUR");
    lotScan(2s, 1000, "USD");
    SetLotAskingPriceUseCase(lots).invoke(2500, "USD");

    const auto us = summary();
    EXPECT_EQ(us->totalCents, 1000);
    EXPECT_EQ(us->unpricedCount, 1);
    EXPECT_EQ(us->askingCents, 2500);

    settings.setMarket(Market::GERMANY);
    const auto germany = summary();
    EXPECT_EQ(germany->totalCents, 2000);
    EXPECT_EQ(germany->unpricedCount, 1);
    EXPECT_EQ(germany->askingCents, std::nullopt);
    EXPECT_TRUE(lots.state().askingCents) << "the asking price stays stored";
}

TEST_F(LotUseCaseTest, TheStreamFollowsScansMarketAndAskingPrice) {
    start.invoke();
    const int64_t first = lotScan(1s, 1500);
    FlowRecorder lot(ObserveActiveLotUseCase(lots, history, settings).invoke());
    time.runUntilIdle();
    EXPECT_EQ(lot.last()->totalCents, 1500);

    lotScan(2s, 2999);
    time.runUntilIdle();
    EXPECT_EQ(lot.last()->totalCents, 4499);

    history.remove(first);
    time.runUntilIdle();
    EXPECT_EQ(lot.last()->totalCents, 2999);

    SetLotAskingPriceUseCase(lots).invoke(2000, "USD");
    time.runUntilIdle();
    EXPECT_EQ(lot.last()->askingCents, 2000);
    EXPECT_EQ(lot.last()->marginCents(), 2562 - 2000);

    SetLotAskingPriceUseCase(lots).invoke(std::nullopt, "USD");
    time.runUntilIdle();
    EXPECT_EQ(lot.last()->askingCents, std::nullopt);
    EXPECT_FALSE(lots.state().askingCurrency);

    EndLotUseCase(lots).invoke();
    time.runUntilIdle();
    EXPECT_EQ(lot.last(), std::nullopt);
    EXPECT_EQ(lot.failure(), nullptr);
}

TEST_F(LotUseCaseTest, NoLotRunsUntilOneStartsAndAfterItEnds) {
    const IsLotRunningUseCase running(lots);
    EXPECT_FALSE(running.invoke());
    EXPECT_EQ(summary(), std::nullopt);

    start.invoke();
    EXPECT_TRUE(running.invoke());

    EndLotUseCase(lots).invoke();
    EXPECT_FALSE(running.invoke());
}

}  // namespace
}  // namespace cartavo::domain
