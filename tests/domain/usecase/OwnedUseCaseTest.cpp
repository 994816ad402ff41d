#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "domain/pricing/PriceAnalyzer.h"
#include "domain/usecase/ObserveOwnSummaryUseCase.h"
#include "domain/usecase/ObserveOwnValueTrendUseCase.h"
#include "domain/usecase/ObserveOwnedValueChangesUseCase.h"
#include "domain/usecase/OwnScannedGameUseCase.h"
#include "domain/usecase/RecordOwnedValuesUseCase.h"
#include "domain/usecase/ScanForOwnedItemUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/FlowRecorder.h"
#include "support/PricingAnswers.h"

namespace cartavo::domain {
namespace {

using namespace std::chrono_literals;
using testing::FlowRecorder;

ValuePoint point(const char* day, int64_t cents, const char* currency = "USD") {
    const util::Instant noon = util::Instant::parse(std::string(day) + "T12:00:00Z").value();
    return ValuePoint{
        .day = util::TimeZone::utc().localDate(noon), .valueCents = cents, .currency = currency};
}

class OwnedUseCaseTest : public UseCaseTest {
protected:
    // A US analysis with a suggestion for LOOSE only.
    PriceAnalysis looseOnly() const {
        const GamePricing answer = testing::guideAnswer(Market::US, {{ItemCondition::LOOSE, 2000}});
        return PriceAnalyzer::analyze(answer, pricingPolicy(Market::US));
    }
    int64_t looseList() const {
        return looseOnly().byCondition.at(ItemCondition::LOOSE).suggestion->listCents;
    }

    int64_t item(std::optional<int64_t> valueCents, const char* currency = "USD",
                 std::optional<int64_t> scan = std::nullopt) {
        return owned.put(OwnedItem{.title = "Zelda",
                                   .platform = "NES",
                                   .scannedGameId = scan,
                                   .valueCents = valueCents,
                                   .addedAt = time.now(),
                                   .valueCurrency = currency});
    }
};

TEST_F(OwnedUseCaseTest, TheSummaryStartsEmptyInTheMarketsCurrencyAndFollowsTheMarket) {
    settings.setMarket(Market::GERMANY);
    item(1000, "USD");
    item(2500, "EUR");
    const ObserveOwnSummaryUseCase summary(owned, settings);

    EXPECT_EQ(summary.initial(), OwnSummary::empty("EUR"));
    FlowRecorder summaries(summary.invoke());
    time.runUntilIdle();
    EXPECT_EQ(summaries.last().totalValueCents, 2500);
    EXPECT_EQ(summaries.last().unvaluedCount, 1) << "the dollar value counts as unvalued";

    settings.setMarket(Market::US);
    time.runUntilIdle();
    EXPECT_EQ(summaries.last(), OwnSummary::of(owned.observeAll().first(), "USD"));
    EXPECT_EQ(summaries.size(), 2U);
}

TEST_F(OwnedUseCaseTest, TheTrendNeedsTwoDaysAndFollowsTheMarket) {
    const int64_t zelda = item(1200, "USD");
    owned.putPoint(zelda, point("2025-03-05", 1000));
    const ObserveOwnValueTrendUseCase trend(owned, settings, time,
                                            testing::FakeStorage::utcProvider());

    FlowRecorder trends(trend.invoke());
    time.runUntilIdle();
    const auto today = trends.last();
    ASSERT_TRUE(today);
    EXPECT_EQ(today->dailyTotalsCents, (std::vector<int64_t>{1000, 1200}));
    EXPECT_EQ(today->currency, "USD");

    settings.setMarket(Market::UK);  // nothing in pounds
    time.runUntilIdle();
    EXPECT_EQ(trends.last(), std::nullopt);

    const int64_t other = item(500, "GBP");
    owned.putPoint(other, point("2025-03-06", 500, "GBP"));  // a single day
    time.runUntilIdle();
    EXPECT_EQ(trends.last(), std::nullopt);
}

TEST_F(OwnedUseCaseTest, ValueChangesCoverTheItemsOfTheScanThatHaveOne) {
    const int64_t scan = scanOf("Zelda");
    const int64_t tracked = item(1500, "USD", scan);
    const int64_t fresh = item(900, "USD", scan);
    owned.putPoint(tracked, point("2025-03-01", 1000));
    owned.putPoint(tracked, point("2025-03-06", 1500));
    owned.putPoint(fresh, point("2025-03-06", 900));
    const ObserveOwnedValueChangesUseCase changes(owned);

    const auto byItem = changes.invoke(scan).first();

    ASSERT_EQ(byItem.size(), 1U);
    EXPECT_EQ(byItem.at(tracked).changeCents, 500);
    EXPECT_TRUE(changes.invoke(404).first().empty());
}

TEST_F(OwnedUseCaseTest, OwningACopyIsValuedByTheSuggestionOfItsCondition) {
    struct Case {
        const char* name;
        OwnedCopy copy;
        std::optional<PriceAnalysis> analysis;
        std::optional<int64_t> value;
        const char* valueCurrency;
    };
    const OwnedCopy loose{.condition = ItemCondition::LOOSE, .pricePaidCurrency = "EUR"};
    const OwnedCopy cib{.condition = ItemCondition::CIB, .pricePaidCurrency = "EUR"};
    const Case cases[] = {
        {"a suggestion for the condition", loose, looseOnly(), looseList(), "USD"},
        {"no suggestion for CIB: no value, in the analysis' currency", cib, looseOnly(),
         std::nullopt, "USD"},
        {"no analysis: no value, in the paid currency", loose, std::nullopt, std::nullopt, "EUR"},
    };
    for (const Case& c : cases) {
        storage.change([](auto& t) { t.items.clear(); });
        const int64_t scan = scanOf("Zelda");
        const int64_t id =
            OwnScannedGameUseCase(owned).invoke(scan, c.copy, c.analysis, 77, "co77");
        const auto stored = owned.getById(id).value();
        EXPECT_EQ(stored.valueCents, c.value) << c.name;
        EXPECT_EQ(stored.valueCurrency, c.valueCurrency) << c.name;
        EXPECT_EQ(stored.coverImageId, "co77") << c.name;
        EXPECT_EQ(stored.scannedGameId, scan) << c.name;
    }
    EXPECT_THROW((void)OwnScannedGameUseCase(owned).invoke(404, loose, std::nullopt, {}, {}),
                 std::runtime_error);
}

TEST_F(OwnedUseCaseTest, RecordedValuesAndCoversGoOnlyWhereTheyFit) {
    const int64_t scan = scanOf("Zelda");
    const int64_t plain = owned.put(
        OwnedItem{.title = "Zelda", .condition = ItemCondition::LOOSE, .scannedGameId = scan});
    const int64_t sealed = owned.put(OwnedItem{.title = "Zelda",
                                               .condition = ItemCondition::NEW,
                                               .scannedGameId = scan,
                                               .valueCents = 5000});
    const int64_t covered = owned.put(OwnedItem{.title = "Zelda",
                                                .condition = ItemCondition::LOOSE,
                                                .scannedGameId = scan,
                                                .igdbId = 1,
                                                .coverImageId = "mine"});
    const RecordOwnedValuesUseCase record(owned);
    const auto items = owned.observeForScan(scan).first();

    record.invoke(items, looseOnly(), std::nullopt, std::nullopt);
    EXPECT_EQ(owned.calls().count("updateCatalog"), 0U) << "no cover given";
    record.invoke(items, looseOnly(), 1103, "co1103");

    EXPECT_EQ(owned.getById(plain)->valueCents, looseList());
    EXPECT_EQ(owned.getById(plain)->coverImageId, "co1103");
    EXPECT_EQ(owned.getById(sealed)->valueCents, 5000) << "no NEW suggestion";
    EXPECT_EQ(owned.getById(covered)->coverImageId, "mine");
    EXPECT_EQ(owned.getById(covered)->igdbId, 1);
}

TEST_F(OwnedUseCaseTest, AnItemWithoutItsScanGetsANewVerifiedOne) {
    const ScanForOwnedItemUseCase scanFor(owned, history);
    const int64_t linked = scanOf("Zelda");
    const OwnedItem withScan{.id = 1, .title = "Zelda", .scannedGameId = linked};
    EXPECT_EQ(scanFor.invoke(withScan), linked);
    EXPECT_EQ(history.calls().count("save"), 0U);

    const int64_t id = owned.put(OwnedItem{.title = "Metroid",
                                           .platform = "NES",
                                           .region = "PAL",
                                           .scannedGameId = 404,
                                           .barcode = "0045496"});
    const int64_t made = scanFor.invoke(owned.getById(id).value());

    const auto scan = history.getById(made).value();
    EXPECT_EQ(scan.recognizedGame,
              (RecognizedGame{
                  .title = "Metroid", .platform = "NES", .region = "PAL", .confidence = 1.0f}));
    EXPECT_EQ(scan.barcode, "0045496");
    EXPECT_TRUE(scan.verifiedByUser);
    EXPECT_EQ(owned.getById(id)->scannedGameId, made);
}

}  // namespace
}  // namespace cartavo::domain
