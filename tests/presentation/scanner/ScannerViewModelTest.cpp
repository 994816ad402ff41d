#include "presentation/scanner/ScannerViewModel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "i18n/Strings.h"
#include "support/CallLog.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {
namespace {

using domain::LotSummary;
using domain::RecentScan;
using domain::ScannedGame;
using testing::CallLog;

const PhotoBytes PHOTO{0xFF, 0xD8, 0x01, 0x02};
const PhotoBytes NORMALISED{0xFF, 0xD8, 0x09};

ScannedGame scan(int64_t id, std::string title, float confidence) {
    ScannedGame g;
    g.id = id;
    g.recognizedGame.title = std::move(title);
    g.recognizedGame.platform = "Game Boy";
    g.recognizedGame.confidence = confidence;
    return g;
}

/// The view model over use cases a test scripts: answers come from the fields below, failures
/// and holds from the call log's hooks; a call nobody scripted fails the test.
class ScannerFixture : public ::testing::Test {
public:
    ScannerFixture() { make(); }
    ~ScannerFixture() override {
        calls.clearHooks();
        gate.set(true);
        viewModel.reset();
    }

    void make() {
        ScannerUseCases u;
        u.recognizeAndSaveGame = [this](const PhotoBytes& photo) {
            calls.enter("recognize");
            EXPECT_EQ(photo, PHOTO);
            std::lock_guard lock(mutex);
            return outcome;
        };
        u.saveManualGame = [this](std::string_view title, std::string_view platform,
                                  const std::optional<PhotoBytes>& photo) {
            calls.enter("saveManual");
            std::lock_guard lock(mutex);
            savedTyped.push_back({std::string(title), std::string(platform), photo});
            stored[typedId] = scan(typedId, std::string(title), 1.0f);
            return typedId;
        };
        u.observeActiveLot = [this] {
            return lot.flow();
        };
        u.startActiveLot = [this] {
            calls.enter("startLot");
        };
        u.observeRecentScans = [this] {
            return recentScans.flow();
        };
        u.lookUpGames = [this](std::string_view query, const std::optional<std::string>& key,
                               int32_t limit) {
            calls.enter("lookUp");
            EXPECT_FALSE(key.has_value());
            EXPECT_EQ(limit, 5);
            return std::vector<domain::LookupResult>(query.empty() ? 0 : 1);
        };
        u.isLotRunning = [this] {
            calls.enter("isLotRunning");
            return lot.value().has_value();
        };
        u.getScannedGame = [this](int64_t id) -> std::optional<ScannedGame> {
            calls.enter("getScannedGame");
            std::lock_guard lock(mutex);
            const auto it = stored.find(id);
            if (it == stored.end()) return std::nullopt;
            return it->second;
        };
        u.priceScan = [this](const ScannedGame& s) -> std::optional<domain::ScanPrice> {
            calls.enter("priceScan:" + std::to_string(s.id));
            if (s.id == heldPricing) gate.waitFor([](bool open) { return open; });
            return domain::ScanPrice{1000 + s.id, "USD"};
        };
        u.awaitingPrice = [this] {
            return awaiting.flow();
        };
        u.normalizePhoto = [this](const PhotoBytes&) {
            calls.enter("normalize");
            return NORMALISED;
        };
        viewModel = std::make_unique<ScannerViewModel>(std::move(u), main, time);
        QObject::connect(viewModel->haptics(), &HapticEvents::sent,
                         [this](Haptic h) { haptics.push_back(h); });
        viewModel->setObserved(true);
        settle();
    }

    /// Runs everything the view model set off: its workers, then its GUI-thread hops, until
    /// nothing moves.
    void settle() {
        do time.runUntilIdle();
        while (main.drain() > 0);
    }

    void runLot(std::vector<ScannedGame> games) {
        LotSummary summary;
        summary.games = std::move(games);
        summary.currency = "USD";
        lot.set(summary);
        settle();
    }

    void store(const ScannedGame& g) {
        std::lock_guard lock(mutex);
        stored[g.id] = g;
        outcome = domain::Saved{g.id};
    }

    void photo() {
        viewModel->onImageCaptured(PHOTO);
        settle();
    }

    util::VirtualTime time;
    util::ManualMainDispatcher main;
    CallLog calls;
    std::mutex mutex;
    domain::RecognizeAndSaveOutcome outcome = domain::NotFound{};
    std::map<int64_t, ScannedGame> stored;
    struct Typed {
        std::string title, platform;
        std::optional<PhotoBytes> photo;
    };
    std::vector<Typed> savedTyped;
    int64_t typedId = 50;
    int64_t heldPricing = -1;
    util::StateValue<bool> gate{false};
    util::StateValue<std::optional<LotSummary>> lot{std::nullopt};
    util::StateValue<std::vector<RecentScan>> recentScans{{}};
    util::StateValue<std::set<int64_t>> awaiting{{}};
    std::vector<Haptic> haptics;
    std::unique_ptr<ScannerViewModel> viewModel;
};

TEST_F(ScannerFixture, StartsIdleWithNothingToShow) {
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Idle{}});
    EXPECT_FALSE(viewModel->lot().summary().has_value());
    EXPECT_FALSE(viewModel->lot().scan().has_value());
    EXPECT_TRUE(viewModel->recent().empty());
}

TEST_F(ScannerFixture, PhotoOutcomes) {
    struct Case {
        const char* name;
        bool lotRunning;
        std::function<void(ScannerFixture&)> arrange;
        ScannerUiState expected;
        std::vector<Haptic> haptics;
        bool keptPhoto;
    };
    const std::vector<Case> cases = {
        {"stored without a lot opens the price page",
         false,
         [](ScannerFixture& f) { f.store(scan(7, "Tetris", 0.95f)); },
         scanner::Saved{7},
         {Haptic::Recognised},
         false},
        {"an unsure scan without a lot opens too",
         false,
         [](ScannerFixture& f) { f.store(scan(7, "Tetris", 0.1f)); },
         scanner::Saved{7},
         {Haptic::Recognised},
         false},
        // 0.6 in single precision is not below the limit.
        {"exactly the limit in a lot stays in the viewfinder",
         true,
         [](ScannerFixture& f) { f.store(scan(7, "Tetris", 0.6f)); },
         scanner::Idle{},
         {Haptic::Recognised, Haptic::Priced},
         false},
        {"just below the limit in a lot opens the price page",
         true,
         [](ScannerFixture& f) { f.store(scan(7, "Tetris", 0.59f)); },
         scanner::Saved{7},
         {Haptic::Recognised},
         false},
        {"a failing lot check opens the price page",
         true,
         [](ScannerFixture& f) {
             f.store(scan(7, "Tetris", 0.9f));
             f.calls.fail("isLotRunning", "SQLITE_BUSY");
         },
         scanner::Saved{7},
         {Haptic::Recognised},
         false},
        {"a scan gone before it is read back opens the price page",
         true,
         [](ScannerFixture& f) { f.outcome = domain::Saved{8}; },
         scanner::Saved{8},
         {Haptic::Recognised},
         false},
        {"no game keeps the photo",
         false,
         [](ScannerFixture& f) { f.outcome = domain::NotFound{}; },
         scanner::NotFound{},
         {Haptic::NotRecognised},
         true},
        {"the chain's own failure is shown, and the photo kept for typing the title",
         false,
         [](ScannerFixture& f) { f.outcome = domain::Failed{"No internet connection"}; },
         scanner::Error{"No internet connection"},
         {Haptic::NotRecognised},
         true},
        {"a storage failure shows the app's text, not the database's",
         false,
         [](ScannerFixture& f) { f.calls.fail("recognize", "disk I/O error (SQLITE_IOERR)"); },
         scanner::Error{"Scan failed"},
         {Haptic::NotRecognised},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewModel.reset();
        calls.clearHooks();
        haptics.clear();
        lot.set(std::nullopt);
        make();
        if (c.lotRunning) runLot({});
        c.arrange(*this);
        photo();
        EXPECT_EQ(viewModel->uiState(), c.expected) << toString(viewModel->uiState());
        EXPECT_EQ(haptics, c.haptics);
        EXPECT_EQ(viewModel->hasKeptPhoto(), c.keptPhoto);
    }
}

TEST_F(ScannerFixture, IdentifyingUntilTheAnswerAndNoImageIsAnError) {
    calls.before("recognize", [this] { gate.waitFor([](bool open) { return open; }); });
    viewModel->markCapturing();
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Capturing{}});
    viewModel->onImageCaptured(PHOTO);
    settle();
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Identifying{}});
    EXPECT_EQ(viewModel->statusText(), QString::fromUtf8("Identifying game…"));
    gate.set(true);
    settle();
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::NotFound{}});
    EXPECT_TRUE(viewModel->hasKeptPhoto());

    gate.set(false);
    viewModel->onImageCaptured(PHOTO);
    settle();
    EXPECT_FALSE(viewModel->hasKeptPhoto()) << "a new photo drops the kept one at once";
    gate.set(true);
    settle();

    haptics.clear();
    viewModel->onImageCaptured(std::nullopt);
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Error{"Camera returned no image"}});
    viewModel->onImageCaptured(QByteArray());
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Error{"Camera returned no image"}});
    EXPECT_TRUE(haptics.empty());
}

// The raw bytes of a photo the normaliser refused would be stored whole.
TEST_F(ScannerFixture, ANormaliserFailureStillEndsInNotFoundWithoutThePhoto) {
    calls.fail("normalize", "corrupt JPEG data");
    photo();
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::NotFound{}});
    EXPECT_FALSE(viewModel->hasKeptPhoto());
    viewModel->enterManually("Tetris", "");
    settle();
    ASSERT_EQ(savedTyped.size(), 1u);
    EXPECT_EQ(savedTyped[0].photo, std::nullopt);
}

TEST_F(ScannerFixture, TypedTitleUsesTheKeptPhotoOnce) {
    photo();
    viewModel->enterManually("   ", "");
    settle();
    EXPECT_TRUE(savedTyped.empty());
    EXPECT_TRUE(viewModel->hasKeptPhoto()) << "a blank title keeps the photo";

    viewModel->enterManually("Tetris", "");
    settle();
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Saved{typedId}});
    viewModel->enterManually("Tetris", "Game Boy");
    settle();
    ASSERT_EQ(savedTyped.size(), 2u);
    EXPECT_EQ(savedTyped[0].photo, NORMALISED);
    EXPECT_EQ(savedTyped[0].platform, "");
    EXPECT_FALSE(savedTyped[1].photo.has_value());
    EXPECT_TRUE(haptics == std::vector<Haptic>{Haptic::NotRecognised}) << "none for typed games";
}

TEST_F(ScannerFixture, WhileATypedTitleIsStoredTheOverlayWaits) {
    photo();
    calls.before("saveManual", [this] { gate.waitFor([](bool open) { return open; }); });
    viewModel->enterManually("Tetris", "");
    settle();
    EXPECT_TRUE(viewModel->busy());
    viewModel->enterManually("Tetris", "");  // a second confirm
    viewModel->reset();                      // "Try again" meanwhile
    EXPECT_FALSE(viewModel->busy()) << "the overlay it held is gone";
    gate.set(true);
    settle();
    EXPECT_EQ(calls.count("saveManual"), 1u);
    EXPECT_EQ(savedTyped.size(), 1u) << "a confirmed title is stored all the same";
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Idle{}})
        << "the price page of a scan the user left does not open later";
}

// A title the user left holds up neither the next photo's title nor its outcome.
TEST_F(ScannerFixture, ALeftTypedTitleNeitherBlocksNorEndsTheNextOne) {
    photo();
    calls.before("saveManual", [this] { gate.waitFor([](bool open) { return open; }); });
    viewModel->enterManually("Tetris", "");
    settle();
    viewModel->reset();
    calls.clearHooks();
    photo();  // no game again: the overlay for this photo
    viewModel->enterManually("Zelda", "");
    settle();
    ASSERT_EQ(savedTyped.size(), 1u);
    EXPECT_EQ(savedTyped[0].title, "Zelda");
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Saved{typedId}});
    const int serial = viewModel->stateSerial();
    gate.set(true);  // the left title is stored now
    settle();
    EXPECT_EQ(savedTyped.size(), 2u);
    EXPECT_EQ(viewModel->stateSerial(), serial) << "its outcome changes nothing";
    EXPECT_FALSE(viewModel->busy());
}

// A failed identification is no dead end: after its message the title can be typed for the photo.
TEST_F(ScannerFixture, AFailedIdentificationLeadsToTypingTheTitleForThePhoto) {
    outcome = domain::Failed{"No internet connection"};
    photo();
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Error{"No internet connection"}});
    viewModel->handled();  // the snackbar is up
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::NotFound{}});
    viewModel->enterManually("Tetris", "");
    settle();
    ASSERT_EQ(savedTyped.size(), 1u);
    EXPECT_EQ(savedTyped[0].photo, NORMALISED);
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Saved{typedId}});
}

TEST_F(ScannerFixture, AFailedTypedSaveReturnsToTheOverlayWithThePhoto) {
    photo();
    calls.fail("saveManual", "database disk image is malformed");
    viewModel->enterManually("Tetris", "");
    settle();
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Error{"Couldn't save the game"}});
    viewModel->handled();  // the snackbar is up
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::NotFound{}});
    EXPECT_TRUE(viewModel->hasKeptPhoto());

    calls.clearHooks();
    viewModel->enterManually("Tetris", "");
    settle();
    ASSERT_EQ(savedTyped.size(), 1u);
    EXPECT_EQ(savedTyped[0].photo, NORMALISED);
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Saved{typedId}});
    viewModel->handled();
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Idle{}});
}

TEST_F(ScannerFixture, LotScanFollowsTheLastAddedGameAndItsPrice) {
    runLot({});
    heldPricing = 1;
    store(scan(1, "Tetris", 0.9f));
    photo();
    runLot({scan(1, "Tetris", 0.9f)});
    ASSERT_TRUE(viewModel->lot().scan().has_value());
    EXPECT_EQ(*viewModel->lot().scan(), (LotScan{1, "Tetris", lotprice::Finding{}}));

    store(scan(2, "Zelda", 1.0f));
    photo();
    runLot({scan(2, "Zelda", 1.0f), scan(1, "Tetris", 0.9f)});
    EXPECT_EQ(*viewModel->lot().scan(), (LotScan{2, "Zelda", lotprice::Found{1002, "USD"}}));
    gate.set(true);  // the first game's price comes late
    settle();
    EXPECT_EQ(*viewModel->lot().scan(), (LotScan{2, "Zelda", lotprice::Found{1002, "USD"}}));
    EXPECT_EQ(viewModel->lot().scanPriceText(), "$10.02");
}

// The lot bar shows no sum of nothing, and no margin against the asking price while some games
// lack a price: how many are priced instead.
TEST_F(ScannerFixture, TheLotBarMakesNoVerdictWhileGamesLackAPrice) {
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    viewModel->setMarket(QStringLiteral("US"));
    LotSummary summary;
    summary.games = {scan(1, "Tetris", 0.9f), scan(2, "Zelda", 1.0f)};
    summary.unpricedCount = 2;
    summary.currency = "USD";
    summary.askingCents = 4500;
    lot.set(summary);
    settle();
    EXPECT_EQ(viewModel->lot().barText().toStdString(),
              "Lot · 2 games · \u2014   View\u00a0\u203a");
    EXPECT_EQ(viewModel->lot().askingText().toStdString(), "Asking $45.00 · 0 of 2 priced");
    EXPECT_FALSE(viewModel->lot().marginNegative()) << "no margin, no warning colour";

    summary.unpricedCount = 1;
    summary.totalCents = summary.payoutCents = 2000;
    lot.set(summary);
    settle();
    EXPECT_EQ(viewModel->lot().barText().toStdString(),
              "Lot · 2 games · $20.00   View\u00a0\u203a");
    EXPECT_EQ(viewModel->lot().askingText().toStdString(), "Asking $45.00 · 1 of 2 priced");

    summary.unpricedCount = 0;
    lot.set(summary);
    settle();
    EXPECT_TRUE(viewModel->lot().askingText().endsWith("$25.00 after fees"))
        << "every game priced: the margin";
    EXPECT_TRUE(viewModel->lot().marginNegative());
}

TEST_F(ScannerFixture, LotScanPriceComesFromTheStoreFirst) {
    struct Case {
        const char* name;
        std::function<void(ScannedGame&)> change;
        std::set<int64_t> awaiting;
        LotScanPrice expected;
    };
    const std::vector<Case> cases = {
        {"the stored snapshot wins",
         [](ScannedGame& g) {
             domain::PriceSnapshot snapshot;
             snapshot.cents = 250;
             snapshot.currency = "EUR";
             g.priceSnapshot = snapshot;
         },
         {3},
         lotprice::Found{250, "EUR"}},
        {"waiting without a snapshot", [](ScannedGame&) {}, {3}, lotprice::Waiting{}},
        {"the view model's own price", [](ScannedGame&) {}, {}, lotprice::Found{1003, "USD"}},
        {"a corrected game is not priced",
         [](ScannedGame& g) { g.recognizedGame.title = "Tetris DX"; },
         {},
         lotprice::None{}},
    };
    runLot({});
    store(scan(3, "Tetris", 0.9f));
    photo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = scan(3, "Tetris", 0.9f);
        c.change(g);
        awaiting.set(c.awaiting);
        runLot({g});
        ASSERT_TRUE(viewModel->lot().scan().has_value());
        EXPECT_EQ(viewModel->lot().scan()->price, c.expected)
            << toString(viewModel->lot().scan()->price);
    }
}

TEST_F(ScannerFixture, StartingALotForgetsAPendingPricing) {
    runLot({});
    heldPricing = 4;
    store(scan(4, "Tetris", 0.9f));
    photo();
    viewModel->startLot();
    gate.set(true);
    runLot({scan(4, "Tetris", 0.9f)});
    EXPECT_EQ(calls.count("startLot"), 1u);
    EXPECT_FALSE(viewModel->lot().scan().has_value());
}

TEST_F(ScannerFixture, ATypedGameInALotStaysInTheViewfinder) {
    runLot({});
    photo();  // no game: the overlay offers typing it in
    viewModel->enterManually("Tetris", "");
    settle();
    EXPECT_EQ(viewModel->uiState(), ScannerUiState{scanner::Idle{}});
    runLot({scan(typedId, "Tetris", 1.0f)});
    ASSERT_TRUE(viewModel->lot().scan().has_value());
    EXPECT_EQ(viewModel->lot().scan()->scannedGameId, typedId);
}

TEST_F(ScannerFixture, RecentScansAreCutToTen) {
    std::vector<RecentScan> scans;
    for (int64_t id = 1; id <= 12; ++id) scans.push_back({scan(id, "G", 1.0f)});
    recentScans.set(scans);
    settle();
    ASSERT_EQ(viewModel->recent().size(), 10u);
    EXPECT_EQ(viewModel->recent().front().scan.id, 1);
    EXPECT_EQ(viewModel->recent().back().scan.id, 10);
}

TEST_F(ScannerFixture, TheCameraBarShowsTheNewestScan) {
    EXPECT_FALSE(viewModel->lastScan().shown);
    auto newest = scan(9, "Tetris", 1.0f);
    newest.imageUri = "file:///photos/9.jpg";
    recentScans.set({{newest}, {scan(3, "Zelda", 1.0f)}});
    settle();
    EXPECT_EQ(viewModel->lastScan(),
              (ScanCard{true, 9, "Tetris", "Game Boy", "file:///photos/9.jpg"}));
    recentScans.set({});
    settle();
    EXPECT_FALSE(viewModel->lastScan().shown);
}

TEST_F(ScannerFixture, SuggestionsNeverFail) {
    EXPECT_EQ(viewModel->suggestions("tet").size(), 1u);
    calls.fail("lookUp", "no such table: games");
    EXPECT_TRUE(viewModel->suggestions("tet").empty());
}

TEST_F(ScannerFixture, GoingAwayDuringIdentificationChangesNothing) {
    bool cancelled = false;
    calls.before("recognize", [&] {
        try {
            gate.waitFor([](bool open) { return open; });
        } catch (const util::Cancelled&) {
            cancelled = true;
            throw;
        }
    });
    viewModel->onImageCaptured(PHOTO);
    time.runUntilIdle();
    viewModel.reset();
    main.drain();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(haptics.empty());
}

}  // namespace
}  // namespace cartavo::presentation
