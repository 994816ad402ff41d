// Cancelling the caller ends each long operation with util::Cancelled, also where the operation
// turns failures into results. (Operations with clean-up of their own are cancelled in their own
// tests: scan pricing, the retry loop, backups, cover look-ups and the value refresh.)

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/usecase/AddLotToOwnUseCase.h"
#include "domain/usecase/GetPricingForGameUseCase.h"
#include "domain/usecase/LookUpGamesUseCase.h"
#include "domain/usecase/PriceAwaitingScansUseCase.h"
#include "domain/usecase/RecognizeAndSaveGameUseCase.h"
#include "domain/usecase/RestoreBackupUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/FakeBackupRepository.h"
#include "support/FakeFiles.h"
#include "support/FakeGameRecognitionRepository.h"
#include "support/PricingAnswers.h"

namespace cartavo::domain {
namespace {

class CancellationTest : public UseCaseTest {
protected:
    testing::FakeGameRecognitionRepository recognition;
    testing::FakeFiles files;
    testing::FakeBackupRepository backups{time};
    FindCoverImageUseCase covers{catalog};
};

TEST_F(CancellationTest, EveryLongOperationEndsWithTheCallersCancellation) {
    // The operation of a fake at which the work is held until it is cancelled.
    struct Park {
        testing::CallLog* log;
        const char* operation;
    };
    struct Case {
        const char* name;
        Park park;
        std::function<void()> work;
    };
    const int64_t waiting = scanOf("Zelda");
    awaiting.put({waiting});
    pricing.answerAll(testing::failedAnswer());
    recognition.answer(NotFound{});
    catalog.answerFindBestMatch([](const auto&) { return std::optional<CatalogGame>(); });
    catalog.answerLookUp(
        [](const auto&, const auto&, int32_t) { return std::vector<LookupResult>{}; });
    files.write("/picked.zip", testing::FakeBackupRepository::archiveOf({}));
    lots.startLot(time.now());
    const LotSummary lot{
        .startedAt = time.now(), .games = history.observeAll().first(), .currency = "USD"};

    const Case cases[] = {
        {"a pass, in a price request (its catch lets it through)",
         {&pricing.calls(), "pricesFor"},
         [&] {
             (void)PriceAwaitingScansUseCase(
                 awaiting, history,
                 PriceScanUseCase(pricing, SavePriceSnapshotUseCase(history, time),
                                  AwaitingPriceUseCase(awaiting, keys)))
                 .invoke();
         }},
        {"a pricing request",
         {&pricing.calls(), "pricesFor"},
         [&] {
             (void)GetPricingForGameUseCase(pricing).invoke({.title = "Zelda"}, std::nullopt);
         }},
        {"a recognition",
         {&recognition.calls(), "recognize"},
         [&] {
             (void)RecognizeAndSaveGameUseCase(recognition, history).invoke({1, 2, 3});
         }},
        {"adding a lot, in a cover look-up",
         {&catalog.calls(), "findBestMatch"},
         [&] {
             (void)AddLotToOwnUseCase(lots, owned, covers).invoke(lot);
         }},
        {"a title search",
         {&catalog.calls(), "lookUp"},
         [&] {
             (void)LookUpGamesUseCase(catalog).invoke("zelda", std::nullopt, 40);
         }},
        {"a restore preview",
         {&backups.calls(), "inspect"},
         [&] {
             (void)RestoreBackupUseCase(backups, refreshLog, util::Dispatchers::io())
                 .preview(*files.file("/picked.zip"));
         }},
    };
    for (const Case& c : cases) {
        c.park.log->before(c.park.operation, &parkUntilCancelled);
        EXPECT_TRUE(endsCancelledWhenParked(c.work)) << c.name;
        c.park.log->clearHooks();
    }
    EXPECT_TRUE(owned.observeAll().first().empty()) << "the cancelled lot added nothing";
    EXPECT_EQ(awaiting.ids(), std::set<int64_t>{waiting}) << "the cancelled pass noted nothing";
}

}  // namespace
}  // namespace cartavo::domain
