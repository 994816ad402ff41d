// Pricing one scan, the waiting rule, and one pass over the scans waiting for a price.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "domain/pricing/PriceAnalyzer.h"
#include "domain/usecase/AwaitingPriceUseCase.h"
#include "domain/usecase/PriceAwaitingScansUseCase.h"
#include "domain/usecase/PriceScanUseCase.h"
#include "domain/usecase/SavePriceSnapshotUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/PricingAnswers.h"

namespace cartavo::domain {
namespace {

using testing::failedAnswer;
using testing::guideAnswer;
using testing::noSourcesAnswer;

const PriceSnapshot OLD_PRICE{.cents = 999, .pricedAt = {}, .currency = "USD"};

class PricingScansTest : public UseCaseTest {
protected:
    // The list price the analysis suggests for `condition` of `answer`.
    static int64_t listPrice(const GamePricing& answer, ItemCondition condition) {
        const PriceAnalysis analysis = PriceAnalyzer::analyze(answer, pricingPolicy(answer.market));
        return analysis.byCondition.at(condition).suggestion.value().listCents;
    }

    AwaitingPriceUseCase awaitingPrice{awaiting, keys};
    PriceScanUseCase priceScan{pricing, SavePriceSnapshotUseCase(history, time), awaitingPrice};
    PriceAwaitingScansUseCase pass{awaiting, history, priceScan};
};

TEST_F(PricingScansTest, TheWaitingRuleKeepsOrDropsAScanByTheAttemptAndTheKeyStatus) {
    struct Case {
        const char* name;
        std::optional<GamePricing> prices;
        ApiKeysStatus status;
        bool hasSnapshot;
        bool waitingBefore;
        bool waitingAfter;
    };
    const Unavailable retrying{.problem = ApiKeysProblem::OFFLINE, .retrying = true};
    const Unavailable givenUp{.problem = ApiKeysProblem::NOT_SET_UP, .retrying = false};
    const GamePricing answered = guideAnswer(Market::US, {{ItemCondition::LOOSE, 2000}});
    const Case cases[] = {
        {"the attempt threw", std::nullopt, Ready{}, false, false, true},
        {"every source failed", failedAnswer(), Ready{}, false, false, true},
        {"no source while the keys load", noSourcesAnswer(), Loading{}, false, false, true},
        {"no source while a key fetch retries", noSourcesAnswer(), retrying, false, false, true},
        {"no source and the fetch gave up", noSourcesAnswer(), givenUp, false, true, false},
        {"no source although the keys are there", noSourcesAnswer(), Ready{}, false, true, false},
        {"a source answered, keys still loading", answered, Loading{}, false, true, false},
        {"an answer without a price still leaves", GamePricing{}, Ready{}, false, true, false},
        {"a priced scan is not added", std::nullopt, Ready{}, true, false, false},
        {"a priced scan is not removed by a keep", failedAnswer(), Loading{}, true, true, true},
        {"a priced scan is removed by a drop", answered, Ready{}, true, true, false},
    };
    for (const Case& c : cases) {
        ScannedGame scan{.id = 7};
        if (c.hasSnapshot) scan.priceSnapshot = OLD_PRICE;
        awaiting.put(c.waitingBefore ? std::set<int64_t>{3, 7} : std::set<int64_t>{3});
        keys.setStatus(c.status);

        awaitingPrice.note(scan, c.prices);

        EXPECT_EQ(awaiting.ids().contains(7), c.waitingAfter) << c.name;
        EXPECT_TRUE(awaiting.ids().contains(3)) << c.name << ": another scan was touched";
    }
}

TEST_F(PricingScansTest, AScanIsPricedInItsDetectedConditionElseTheDefaultOne) {
    // Only a CIB guide value: the analysis defaults to CIB.
    const GamePricing answer =
        guideAnswer(Market::GERMANY, {{ItemCondition::LOOSE, 1500}, {ItemCondition::CIB, 3450}});
    pricing.answerAll(answer);
    const int64_t detected = history.put(ScannedGame{.recognizedGame = {.title = "Zelda"},
                                                     .detectedCondition = ItemCondition::CIB,
                                                     .barcode = "0045496"});
    const int64_t plain = scanOf("Mario");

    const auto detectedPrice = priceScan.invoke(history.getById(detected).value());
    const auto plainPrice = priceScan.invoke(history.getById(plain).value());

    EXPECT_EQ(detectedPrice, (ScanPrice{listPrice(answer, ItemCondition::CIB), "EUR"}));
    EXPECT_EQ(plainPrice, (ScanPrice{listPrice(answer, ItemCondition::LOOSE), "EUR"}));
    EXPECT_EQ(pricing.requests().front().barcode, "0045496");
    EXPECT_EQ(history.getById(detected)->priceSnapshot,
              (PriceSnapshot{.cents = listPrice(answer, ItemCondition::CIB),
                             .condition = ItemCondition::CIB,
                             .pricedAt = time.now(),
                             .currency = "EUR"}));
}

TEST_F(PricingScansTest, WithoutASuggestionNothingIsStoredAndAnAnsweredScanStopsWaiting) {
    pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 2000}}));
    const int64_t id = history.put(ScannedGame{.recognizedGame = {.title = "Metroid"},
                                               .detectedCondition = ItemCondition::NEW});
    awaiting.put({id});

    EXPECT_EQ(priceScan.invoke(history.getById(id).value()), std::nullopt);

    EXPECT_EQ(history.getById(id)->priceSnapshot, std::nullopt);
    EXPECT_EQ(history.calls().count("savePriceSnapshot"), 0U);
    EXPECT_TRUE(awaiting.ids().empty());
}

TEST_F(PricingScansTest, AFailingRequestJoinsTheWaitingSetAndStillReachesTheCaller) {
    pricing.answerWith(
        [](const auto&, const auto&) -> GamePricing { throw std::runtime_error("no connection"); });
    const int64_t id = scanOf("Kirby");

    EXPECT_THROW((void)priceScan.invoke(history.getById(id).value()), std::runtime_error);
    EXPECT_EQ(awaiting.ids(), std::set<int64_t>{id});
}

TEST_F(PricingScansTest, AScanLeavesTheWaitingSetOnlyOnceItsSnapshotIsStored) {
    pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 2000}}));
    const int64_t id = scanOf("Tetris");
    awaiting.put({id});
    std::optional<bool> waitingWhileStoring;
    history.calls().before("savePriceSnapshot",
                           [&] { waitingWhileStoring = awaiting.ids().contains(id); });

    ASSERT_TRUE(priceScan.invoke(history.getById(id).value()));

    EXPECT_EQ(waitingWhileStoring, true);
    EXPECT_TRUE(awaiting.ids().empty());
}

TEST_F(PricingScansTest, AStoreThatFailsLeavesTheScanWaitingForTheNextPass) {
    pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 2000}}));
    const int64_t waiting = scanOf("Tetris");
    const int64_t fresh = scanOf("Dr. Mario");
    awaiting.put({waiting});
    history.calls().fail("savePriceSnapshot", "disk full");

    EXPECT_THROW((void)priceScan.invoke(history.getById(waiting).value()), std::runtime_error);
    EXPECT_THROW((void)priceScan.invoke(history.getById(fresh).value()), std::runtime_error);

    // Neither has a price, so both are to be tried again.
    EXPECT_EQ(awaiting.ids(), (std::set<int64_t>{waiting, fresh}));
}

TEST_F(PricingScansTest, ACancelledRequestIsNotNoted) {
    pricing.calls().before("pricesFor", &parkUntilCancelled);
    const int64_t id = scanOf("Excitebike");

    EXPECT_TRUE(
        endsCancelledWhenParked([&] { (void)priceScan.invoke(history.getById(id).value()); }));
    EXPECT_TRUE(awaiting.ids().empty());
    EXPECT_EQ(awaiting.calls().count("add"), 0U);
}

TEST_F(PricingScansTest, APassVisitsTheNewestScanFirstAndStopsAtOneStillWaiting) {
    for (int64_t id : {7, 9, 12})
        history.put(ScannedGame{.id = id, .recognizedGame = {.title = "G"}});
    awaiting.put({7, 12, 9});
    pricing.answerAll(failedAnswer());

    EXPECT_FALSE(pass.invoke());

    ASSERT_EQ(pricing.requests().size(), 1U);
    EXPECT_EQ(history.calls().calls(), (std::vector<std::string>{"getById"}));
    EXPECT_EQ(awaiting.ids(), (std::set<int64_t>{7, 9, 12}));
}

TEST_F(PricingScansTest, APassThatPricesEveryScanGoesThroughTheWholeSet) {
    for (int64_t id : {7, 9, 12})
        history.put(ScannedGame{.id = id, .recognizedGame = {.title = "G"}});
    awaiting.put({7, 9, 12});
    pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 2000}}));

    EXPECT_TRUE(pass.invoke());

    EXPECT_EQ(pricing.requests().size(), 3U);
    EXPECT_TRUE(awaiting.ids().empty());
    for (int64_t id : {7, 9, 12}) EXPECT_TRUE(history.getById(id)->priceSnapshot) << id;
}

TEST_F(PricingScansTest, APricingErrorEndsThePassAsStillWaitingNotAsAFailure) {
    for (int64_t id : {7, 12}) history.put(ScannedGame{.id = id, .recognizedGame = {.title = "G"}});
    awaiting.put({7, 12});
    pricing.answerWith([](const auto&, const auto&) -> GamePricing {
        throw std::runtime_error("listings timed out");
    });

    EXPECT_FALSE(pass.invoke());

    EXPECT_EQ(pricing.requests().size(), 1U);
    EXPECT_EQ(awaiting.ids(), (std::set<int64_t>{7, 12}));
}

TEST_F(PricingScansTest, GoneAndPricedScansLeaveTheSetWithoutARequest) {
    history.put(ScannedGame{.id = 5, .priceSnapshot = OLD_PRICE});
    awaiting.put({5, 6});  // 6 was deleted

    EXPECT_TRUE(pass.invoke());

    EXPECT_TRUE(pricing.requests().empty());
    EXPECT_TRUE(awaiting.ids().empty());
}

TEST_F(PricingScansTest, ReadingAScanThatFailsEndsThePass) {
    awaiting.put({4});
    history.calls().fail("getById", "database locked");

    EXPECT_THROW((void)pass.invoke(), std::runtime_error);
}

}  // namespace
}  // namespace cartavo::domain
