#include "presentation/gamedetail/GameDetailViewModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <atomic>
#include <set>

#include "GameDetailFixture.h"
#include "i18n/Strings.h"

namespace cartavo::presentation {
namespace {

using domain::ItemCondition;
using domain::Market;
using domain::Source;
using testing::GameDetailFixture;
using namespace cartavo::testing;

const i18n::PriceStrings& texts() {
    return i18n::Strings::instance().current().price();
}

domain::PriceSnapshot snapshot(ItemCondition condition, int64_t cents = 1999) {
    return domain::PriceSnapshot{.cents = cents,
                                 .condition = condition,
                                 .pricedAt = util::Instant::fromEpochSeconds(1'600'000'000),
                                 .currency = "USD"};
}

TEST(GameDetailViewModelTest, LoadsOnceForTheSameScanAndAgainAfterAnError) {
    GameDetailFixture f;
    f.pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 2500}}));
    const int64_t id = f.putScan("Super Mario World");
    auto& viewModel = f.make();
    QSignalSpy states(&viewModel, &GameDetailViewModel::uiStateChanged);

    viewModel.load(id);
    EXPECT_TRUE(std::holds_alternative<DetailLoading>(viewModel.uiState()));
    viewModel.load(id);
    f.settle();
    viewModel.load(id);
    f.settle();
    ASSERT_NE(f.loaded(viewModel), nullptr);
    EXPECT_TRUE(std::holds_alternative<PricingLoaded>(f.page(viewModel).pricingState));
    EXPECT_EQ(f.scans.calls().count("getById"), 1u);
    EXPECT_EQ(f.pricing.requests().size(), 1u);
    EXPECT_EQ(states.count(), 2);  // the scan with prices loading, then with its prices

    // A scan that has gone: the page says so, and never asks for prices.
    const int64_t missing = id + 100;
    viewModel.load(missing);
    f.settle();
    EXPECT_EQ(viewModel.uiState(),
              GameDetailUiState(DetailError{.message = std::string(texts().gameNotFound())}));
    EXPECT_EQ(f.pricing.requests().size(), 1u);
    viewModel.load(missing);
    f.settle();
    EXPECT_EQ(f.scans.calls().count("getById"), 3u);
}

TEST(GameDetailViewModelTest, AFailedReadIsNotAMissingGameAndCanBeRetried) {
    GameDetailFixture f;
    f.pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 2500}}));
    const int64_t id = f.putScan("Chrono Trigger");
    f.scans.calls().fail("getById", "disk I/O error");
    auto& viewModel = f.make();
    viewModel.load(id);
    f.settle();
    const auto* error = std::get_if<DetailError>(&viewModel.uiState());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, texts().scanNotRead());
    EXPECT_TRUE(error->retryable);

    f.scans.calls().clearHooks();
    viewModel.load(id);
    f.settle();
    EXPECT_NE(f.loaded(viewModel), nullptr);
}

TEST(GameDetailViewModelTest, TheShownConditionFallsBackInOrder) {
    domain::PriceAnalysis newDefault;
    newDefault.defaultCondition = ItemCondition::NEW;
    struct Case {
        const char* name;
        std::optional<ItemCondition> selected;
        std::optional<domain::PriceSnapshot> snapshot;
        std::optional<ItemCondition> detected;
        PricingState pricing;
        ItemCondition expected;
    };
    const Case cases[] = {
        {"selected-wins", ItemCondition::NEW, snapshot(ItemCondition::CIB), ItemCondition::LOOSE,
         PricingLoaded{.analysis = newDefault}, ItemCondition::NEW},
        // The stored price's condition beats the analysis's default.
        {"snapshot-over-default",
         {},
         snapshot(ItemCondition::CIB),
         ItemCondition::NEW,
         PricingLoaded{.analysis = newDefault},
         ItemCondition::CIB},
        {"detected",
         {},
         {},
         ItemCondition::CIB,
         PricingLoaded{.analysis = newDefault},
         ItemCondition::CIB},
        {"analysis-default", {}, {}, {}, PricingLoaded{.analysis = newDefault}, ItemCondition::NEW},
        {"loose-while-loading", {}, {}, {}, PricingLoading{}, ItemCondition::LOOSE},
        {"loose-after-error", {}, {}, {}, PricingError{.message = "x"}, ItemCondition::LOOSE},
    };
    for (const Case& c : cases) {
        DetailLoaded state{.pricingState = c.pricing, .selectedCondition = c.selected};
        state.scannedGame.priceSnapshot = c.snapshot;
        state.scannedGame.detectedCondition = c.detected;
        EXPECT_EQ(state.condition(), c.expected) << c.name;
    }
}

TEST(GameDetailViewModelTest, TheFirstOwnedCopyPreselectsItsCondition) {
    GameDetailFixture f;
    f.pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 2500}}));
    const int64_t withCopies = f.putScan("EarthBound");
    f.putOwned(withCopies, ItemCondition::NEW);
    f.putOwned(withCopies, ItemCondition::LOOSE);
    const int64_t without = f.putScan("F-Zero");

    auto& first = f.make();
    first.load(withCopies);
    auto& second = f.make();
    second.load(without);
    f.settle();
    EXPECT_EQ(f.page(first).selectedCondition, ItemCondition::NEW);
    EXPECT_EQ(first.owned().size(), 2u);
    EXPECT_EQ(f.page(second).selectedCondition, std::nullopt);
}

TEST(GameDetailViewModelTest, AFirstPriceBuzzesOnceAndIsSavedInTheAnsweringMarketsCurrency) {
    GameDetailFixture f;
    // The settings say US, the answer came for the UK: its pounds are what gets written.
    f.pricing.answerAll(
        guideAnswer(Market::UK, {{ItemCondition::LOOSE, 2500}, {ItemCondition::CIB, 6000}}));
    const int64_t id = f.putScan("Super Metroid");
    auto& viewModel = f.make();
    QSignalSpy buzzes(viewModel.haptics(), &HapticEvents::sent);
    viewModel.load(id);
    f.settle();
    EXPECT_EQ(buzzes.count(), 1);
    auto saved = f.snapshotOf(id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->condition, ItemCondition::LOOSE);
    EXPECT_EQ(saved->currency, "GBP");
    EXPECT_EQ(saved->cents, 2499);

    viewModel.selectCondition(ItemCondition::CIB);
    f.settle();
    saved = f.snapshotOf(id);
    EXPECT_EQ(saved->condition, ItemCondition::CIB);
    EXPECT_EQ(saved->cents, 5999);
    EXPECT_EQ(saved->currency, "GBP");

    // A condition without prices shows, but writes nothing.
    const size_t writes = f.scans.calls().count("savePriceSnapshot");
    viewModel.selectCondition(ItemCondition::NEW);
    f.settle();
    EXPECT_EQ(f.page(viewModel).condition(), ItemCondition::NEW);
    EXPECT_EQ(f.scans.calls().count("savePriceSnapshot"), writes);

    // Priced again later: the scan has its snapshot now, so no second buzz.
    viewModel.retryPricing();
    f.settle();
    EXPECT_EQ(buzzes.count(), 1);
}

TEST(GameDetailViewModelTest, AFailedPriceRequestKeepsThePageAndNotesTheScan) {
    GameDetailFixture f;
    f.pricing.answerWith([](const domain::RecognizedGame&,
                            const std::optional<std::string>&) -> domain::GamePricing {
        throw std::runtime_error("");
    });
    const int64_t id = f.putScan("Star Fox");
    auto& viewModel = f.make();
    viewModel.load(id);
    f.settle();
    EXPECT_EQ(f.page(viewModel).pricingState,
              PricingState(PricingError{.message = std::string(texts().pricingFetchFailed())}));
    EXPECT_EQ(f.awaiting.ids(), std::set<int64_t>{id});
}

// The background pricing of waiting scans takes a scan out of the set: the page prices again
// only when what it shows could now be better, once for every time the scan leaves the set.
TEST(GameDetailViewModelTest, LeavingTheWaitingSetPricesAgainWhenThePageLacksPrices) {
    const domain::GamePricing answered = guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}});
    struct Case {
        const char* name;
        std::function<domain::GamePricing()> answer;  // throws for a failed request
        bool holdPricing;
        int extraRequests;
    };
    const Case cases[] = {
        {"error", []() -> domain::GamePricing { throw std::runtime_error("down"); }, false, 2},
        {"unanswered", [] { return failedAnswer(); }, false, 2},
        {"no-source", [] { return noSourcesAnswer(); }, false, 2},
        {"answered", [&] { return answered; }, false, 0},
        {"still-loading", [&] { return answered; }, true, 0},
    };
    for (const Case& c : cases) {
        GameDetailFixture f;
        f.pricing.answerWith([&](const domain::RecognizedGame&, const std::optional<std::string>&) {
            return c.answer();
        });
        const int64_t id = f.putScan("Zelda");
        f.awaiting.put({99});
        if (c.holdPricing) f.holdPricing();
        auto& viewModel = f.make();
        viewModel.load(id);
        f.settle();
        const size_t before = f.pricing.requests().size();

        for (int round = 0; round < 2; ++round) {
            f.awaiting.put({id, 99});
            f.settle();
            f.awaiting.put({99});
            f.settle();
        }
        f.release();
        f.settle();
        EXPECT_EQ(static_cast<int>(f.pricing.requests().size() - before), c.extraRequests)
            << c.name;
    }
}

TEST(GameDetailViewModelTest, ThePagePricesAgainOnceWhenTheKeysArrive) {
    GameDetailFixture f;
    domain::GamePricing noListings = guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}});
    noListings.notConfigured = {Source::EBAY};
    f.pricing.answerAll(noListings);
    const int64_t id = f.putScan("Mega Man X");
    auto& viewModel = f.make();
    viewModel.keyStatusChanged(domain::Loading{});
    viewModel.load(id);
    f.settle();
    EXPECT_EQ(f.pricing.requests().size(), 1u);

    viewModel.keyStatusChanged(domain::Ready{});
    f.settle();
    EXPECT_EQ(f.pricing.requests().size(), 2u);
    // The page shown again, the keys still ready and eBay still missing: asked with the keys
    // in hand, so asking again would give the same.
    for (int shown = 0; shown < 3; ++shown) {
        viewModel.keyStatusChanged(domain::Ready{});
        viewModel.load(id);
        f.settle();
    }
    EXPECT_EQ(f.pricing.requests().size(), 2u);

    // Prices without a missing source never reprice on a status change.
    GameDetailFixture g;
    g.pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}}));
    auto& complete = g.make();
    complete.keyStatusChanged(domain::Loading{});
    complete.load(g.putScan("Mega Man X"));
    g.settle();
    complete.keyStatusChanged(domain::Ready{});
    g.settle();
    EXPECT_EQ(g.pricing.requests().size(), 1u);
}

TEST(GameDetailViewModelTest, CorrectionsReloadAndAFailedOneReplacesThePage) {
    GameDetailFixture f;
    f.pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}}));
    const int64_t id = f.putScan("Mario Kart");
    auto& viewModel = f.make();
    viewModel.load(id);
    f.settle();

    viewModel.correct("   ", "SNES");
    f.settle();
    EXPECT_EQ(f.scans.calls().count("update"), 0u);

    viewModel.correct("  Super Mario Kart ", " ");
    f.settle();
    const domain::ScannedGame corrected = f.page(viewModel).scannedGame;
    EXPECT_EQ(corrected.recognizedGame, domain::typedGame("Super Mario Kart", ""));
    ASSERT_FALSE(corrected.alternatives.empty());
    EXPECT_EQ(corrected.alternatives.front().title, "Mario Kart");
    EXPECT_EQ(f.pricing.requests().back().game.title, "Super Mario Kart");

    f.scans.calls().fail("update", "");
    viewModel.chooseAlternative(corrected.alternatives.front());
    f.settle();
    EXPECT_EQ(viewModel.uiState(),
              GameDetailUiState(DetailError{.message = std::string(texts().correctionFailed()),
                                            .retryable = true}));
}

// Prices asked for the old game that come back once a correction has started are dropped,
// whether the correction then fails or succeeds: no snapshot, no owned values for the old game.
TEST(GameDetailViewModelTest, PricesOfAReplacedGameWriteNothing) {
    for (const bool correctionFails : {true, false}) {
        GameDetailFixture f;
        f.pricing.answerWith(
            [](const domain::RecognizedGame& game, const std::optional<std::string>&) {
                const int64_t cents = game.title == "Old" ? 5000 : 1200;
                return guideAnswer(Market::US, {{ItemCondition::LOOSE, cents}});
            });
        const int64_t id = f.putScan("Old");
        f.putOwned(id, ItemCondition::LOOSE);
        auto& viewModel = f.make();
        viewModel.load(id);
        // The old game's prices have come back; their delivery waits on the UI thread.
        f.time.runUntilIdle();
        if (correctionFails) f.scans.calls().fail("update", "read-only");
        viewModel.correct("New", "SNES");
        f.settle();

        if (correctionFails) {
            EXPECT_TRUE(std::holds_alternative<DetailError>(viewModel.uiState()));
            EXPECT_EQ(f.snapshotOf(id), std::nullopt);
            EXPECT_EQ(f.owned.calls().count("updateValue"), 0u);
        } else {
            EXPECT_EQ(f.scans.calls().count("savePriceSnapshot"), 1u);
            ASSERT_TRUE(f.snapshotOf(id));
            EXPECT_EQ(f.snapshotOf(id)->cents, 1199);
            EXPECT_EQ(viewModel.owned().front().valueCents, 1199);
        }
    }
}

// A reload starts a new load of the same scan: the prices the load before it asked for, slower
// to come, must not replace the newer ones on the page, nor write their snapshot or values.
TEST(GameDetailViewModelTest, AnOlderLoadsPricesNeverReplaceANewerOnes) {
    GameDetailFixture f;
    std::atomic<int> requests{0};
    f.released.set(false);
    f.pricing.answerWith(
        [&f, &requests](const domain::RecognizedGame&, const std::optional<std::string>&) {
            if (requests++ == 0) {
                f.released.waitFor([](bool released) { return released; });
                return guideAnswer(Market::US, {{ItemCondition::LOOSE, 5000}});
            }
            return guideAnswer(Market::US, {{ItemCondition::LOOSE, 1200}});
        });
    const int64_t id = f.putScan("Zelda");
    f.putOwned(id, ItemCondition::LOOSE);
    auto& viewModel = f.make();
    viewModel.load(id);
    f.settle();
    EXPECT_TRUE(std::holds_alternative<PricingLoading>(f.page(viewModel).pricingState));

    viewModel.retryPricing();
    f.settle();
    f.release();
    f.settle();

    const domain::PriceAnalysis* shown = f.page(viewModel).analysis();
    const domain::ConditionPricing* loose =
        shown != nullptr ? shown->get(ItemCondition::LOOSE) : nullptr;
    ASSERT_TRUE(loose != nullptr && loose->suggestion);
    EXPECT_EQ(loose->suggestion.value().listCents, 1199);
    EXPECT_EQ(f.scans.calls().count("savePriceSnapshot"), 1u);
    ASSERT_TRUE(f.snapshotOf(id));
    EXPECT_EQ(f.snapshotOf(id)->cents, 1199);
    ASSERT_EQ(viewModel.owned().size(), 1u);
    EXPECT_EQ(viewModel.owned().front().valueCents, 1199);
}

TEST(GameDetailViewModelTest, CopiesNeedALoadedPageAndFailuresAreReported) {
    GameDetailFixture f;
    f.pricing.answerAll(
        guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}, {ItemCondition::CIB, 3000}}));
    const int64_t id = f.putScan("Donkey Kong Country");
    auto& viewModel = f.make();
    const domain::OwnedCopy cib{.condition = ItemCondition::CIB, .quantity = 2};

    viewModel.own(cib);  // nothing loaded yet
    viewModel.load(id);
    f.settle();
    EXPECT_EQ(f.owned.calls().count("addFromScan"), 0u);

    viewModel.own(cib);
    f.settle();
    ASSERT_EQ(viewModel.owned().size(), 1u);
    EXPECT_EQ(viewModel.owned().front().valueCents, 2999);
    EXPECT_EQ(f.page(viewModel).selectedCondition, ItemCondition::CIB);
    EXPECT_EQ(viewModel.copyFailure(), GameDetailViewModel::CopyFailure::None);

    // A failing add still shows the condition the user chose, and says it failed.
    f.owned.calls().fail("addFromScan", "disk full");
    viewModel.own(domain::OwnedCopy{.condition = ItemCondition::NEW});
    f.settle();
    EXPECT_EQ(f.page(viewModel).selectedCondition, ItemCondition::NEW);
    EXPECT_EQ(viewModel.copyFailure(), GameDetailViewModel::CopyFailure::Add);
    viewModel.acknowledgeCopyFailure();
    EXPECT_EQ(viewModel.copyFailure(), GameDetailViewModel::CopyFailure::None);

    const domain::OwnedItem item = viewModel.owned().front();
    f.owned.calls().fail("update", "disk full");
    viewModel.updateOwned(item, domain::OwnedCopy{.condition = ItemCondition::LOOSE});
    f.settle();
    EXPECT_EQ(f.page(viewModel).selectedCondition, ItemCondition::LOOSE);
    EXPECT_EQ(viewModel.copyFailure(), GameDetailViewModel::CopyFailure::Update);
    f.owned.calls().fail("remove", "disk full");
    viewModel.removeOwned(item);
    f.settle();
    EXPECT_EQ(viewModel.copyFailure(), GameDetailViewModel::CopyFailure::Remove);

    f.owned.calls().clearHooks();
    viewModel.updateOwned(item, domain::OwnedCopy{.condition = ItemCondition::CIB,
                                                  .quantity = 3,
                                                  .pricePaidCents = 1500,
                                                  .notes = "box worn",
                                                  .pricePaidCurrency = "USD"});
    f.settle();
    ASSERT_EQ(viewModel.owned().size(), 1u);
    EXPECT_EQ(viewModel.owned().front().quantity, 3);
    EXPECT_EQ(viewModel.owned().front().notes, "box worn");
    viewModel.removeOwned(viewModel.owned().front());
    f.settle();
    EXPECT_TRUE(viewModel.owned().empty());
}

// The owned copies' stream and the pricing task run apart: the copies get their value from the
// prices whichever of the two reaches the page first.
TEST(GameDetailViewModelTest, OwnedCopiesGetTheirValueFromThePrices) {
    for (const bool copiesFirst : {true, false}) {
        GameDetailFixture f;
        f.pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}}));
        const int64_t id = f.putScan("Kirby");
        f.putOwned(id, ItemCondition::LOOSE, 100);
        if (copiesFirst) {
            f.holdPricing();
        } else {
            // The page's own streams of the copies are held; the pricing task's read is not.
            f.released.set(false);
            f.owned.holdForScanStreamsMadeHere(
                [&f] { f.released.waitFor([](bool released) { return released; }); });
        }
        auto& viewModel = f.make();
        viewModel.load(id);
        f.settle();
        // Only one of the two has arrived.
        EXPECT_EQ(viewModel.owned().empty(), !copiesFirst);
        EXPECT_EQ(f.page(viewModel).analysis() == nullptr, copiesFirst);
        f.release();
        f.settle();
        ASSERT_EQ(viewModel.owned().size(), 1u) << copiesFirst;
        EXPECT_EQ(viewModel.owned().front().valueCents, 899) << copiesFirst;

        // A copy that turns up unvalued (added elsewhere) is valued from the prices shown.
        f.putOwned(id, ItemCondition::LOOSE);
        f.settle();
        ASSERT_EQ(viewModel.owned().size(), 2u) << copiesFirst;
        EXPECT_EQ(viewModel.owned().back().valueCents, 899) << copiesFirst;
    }
}

// Each condition chosen writes its price in a task of its own: a later choice must not be
// overtaken by an earlier write that was slow to land.
TEST(GameDetailViewModelTest, TheLastConditionChosenIsThePriceStored) {
    std::atomic<int> writes{0};
    GameDetailFixture f;
    f.pricing.answerAll(
        guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}, {ItemCondition::CIB, 3000}}));
    const int64_t id = f.putScan("Yoshi's Island");
    auto& viewModel = f.make();
    viewModel.load(id);
    f.settle();

    f.released.set(false);
    f.scans.calls().before("savePriceSnapshot", [&] {
        if (writes++ == 0) f.released.waitFor([](bool released) { return released; });
    });
    viewModel.selectCondition(ItemCondition::CIB);
    f.settle();  // its write is held
    viewModel.selectCondition(ItemCondition::LOOSE);
    f.settle();
    f.release();
    f.settle();
    EXPECT_EQ(writes, 2);
    ASSERT_TRUE(f.snapshotOf(id));
    EXPECT_EQ(f.snapshotOf(id)->condition, ItemCondition::LOOSE);
    EXPECT_EQ(f.snapshotOf(id)->cents, 899);
}

TEST(GameDetailViewModelTest, SuggestionsOfAFailingCatalogAreEmpty) {
    GameDetailFixture f;
    f.catalog.answerLookUp(
        [](const std::string& query, const std::optional<std::string>&, int32_t limit) {
            EXPECT_EQ(limit, GameDetailViewModel::SUGGESTION_LIMIT);
            return std::vector<domain::LookupResult>{domain::LookupResult{.title = query}};
        });
    auto& viewModel = f.make();
    EXPECT_EQ(viewModel.suggestions("Zelda").size(), 1u);
    f.catalog.calls().fail("lookUp", "catalog missing");
    EXPECT_TRUE(viewModel.suggestions("Zelda").empty());
}

TEST(GameDetailViewModelTest, ACatalogFailureIsNotANoMatch) {
    GameDetailFixture f;
    f.pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}}));
    const int64_t id = f.putScan("Pilotwings");
    f.catalog.calls().fail("findBestMatch", "catalog missing");
    auto& viewModel = f.make();
    viewModel.load(id);
    f.settle();
    EXPECT_TRUE(f.page(viewModel).catalogFailed);
    EXPECT_EQ(f.page(viewModel).catalogMatch, std::nullopt);
}

TEST(GameDetailViewModelTest, TheMarketFollowsTheSettings) {
    GameDetailFixture f;
    f.settings.setMarket(Market::GERMANY);
    auto& viewModel = f.make();
    EXPECT_EQ(viewModel.market(), Market::GERMANY);
    f.settings.setMarket(Market::SPAIN);
    f.settle();
    EXPECT_EQ(viewModel.market(), Market::SPAIN);
}

// Ending a view model with a pricing request in flight cancels it, and its answer is never
// applied; destroying it while its tasks run must not touch freed memory (ASan).
TEST(GameDetailViewModelTest, EndingCancelsTheWorkInFlight) {
    GameDetailFixture f;
    f.pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}}));
    const int64_t id = f.putScan("Metroid");
    f.holdPricing();
    auto viewModel = f.makeOwned();
    viewModel->load(id);
    f.settle();
    viewModel->end();
    viewModel->retryPricing();
    f.settle();
    EXPECT_TRUE(std::holds_alternative<PricingLoading>(f.page(*viewModel).pricingState));
    viewModel.reset();
    f.settle();
    EXPECT_EQ(f.snapshotOf(id), std::nullopt);
}

}  // namespace
}  // namespace cartavo::presentation
