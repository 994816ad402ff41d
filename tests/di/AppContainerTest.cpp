#include <gtest/gtest.h>

#include <QQuickItem>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "BuildKonfig.h"
#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "i18n/Strings.h"
#include "presentation/navigation/NavigatorModel.h"
#include "support/FakeCrashReporter.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeLotRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeStorage.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "util/time/Clock.h"

namespace cartavo::di {
namespace {

using testing::FakeCrashReporter;
using testing::FakeSettingsRepository;

// A container whose data module holds fakes, kept by the test so that it can look at them.
struct Wired {
    Wired() {
        container.data().settings.bind([this] { return settings; });
        container.data().crashReporter.bind([this] { return reporter; });
        container.data().catalog.bind([this] { return catalog; });
        container.data().lots.bind([this] { return lots; });
        container.data().owned.bind([this] { return owned; });
    }

    std::shared_ptr<FakeSettingsRepository> settings = std::make_shared<FakeSettingsRepository>();
    std::shared_ptr<FakeCrashReporter> reporter = std::make_shared<FakeCrashReporter>();
    std::shared_ptr<testing::FakeGameCatalogRepository> catalog =
        std::make_shared<testing::FakeGameCatalogRepository>();
    std::shared_ptr<testing::FakeLotRepository> lots =
        std::make_shared<testing::FakeLotRepository>();
    util::ManualClock clock;
    testing::FakeStorage storage{clock};
    std::shared_ptr<testing::FakeOwnedRepository> owned =
        std::make_shared<testing::FakeOwnedRepository>(storage);
    AppContainer container{AppOptions{.systemDarkOverride = false}};
};

TEST(AppContainerTest, StartUpRunsOnceForTwoWindowsAndAppliesTheSavedChoices) {
    Wired wired;
    wired.settings->put({.appLanguage = "GERMAN", .crashReporting = false});
    EXPECT_FALSE(wired.container.data().settings.isBuilt());

    const auto first = MainViewController(wired.container);
    const auto second = MainViewController(wired.container);

    EXPECT_EQ(first->status(), QQuickView::Ready);
    EXPECT_EQ(second->status(), QQuickView::Ready);
    EXPECT_EQ(wired.settings->calls().count("currentAppLanguage"), 1u);
    EXPECT_EQ(i18n::Strings::instance().current().language(), domain::AppLanguage::GERMAN);
    EXPECT_EQ(wired.reporter->switches(), std::vector<bool>{false});
    EXPECT_FALSE(wired.container.startUp().failure.has_value());
}

TEST(AppContainerTest, FailingStartUpShowsItsMessageAndStopsThere) {
    Wired wired;
    wired.settings->calls().fail("currentAppLanguage", "database disk image is malformed");

    const auto window = MainViewController(wired.container);

    EXPECT_EQ(wired.container.startUp().failure, "database disk image is malformed");
    EXPECT_TRUE(wired.reporter->switches().empty());
    ASSERT_EQ(window->status(), QQuickView::Ready);
    EXPECT_EQ(window->rootObject()->property("startupFailure").toString(),
              QStringLiteral("database disk image is malformed"));
}

// The welcome stays until a pricing region is chosen; then the scaffold shows, and every window
// shares the one navigator.
TEST(AppContainerTest, ScaffoldOnceARegionIsChosen) {
    Wired first;
    const auto welcome = MainViewController(first.container);
    EXPECT_TRUE(welcome->rootObject()->property("regionQuestionPending").toBool());

    Wired chosen;
    chosen.settings->put({.market = "GERMANY"});
    const auto window = MainViewController(chosen.container);
    const auto other = MainViewController(chosen.container);
    EXPECT_FALSE(window->rootObject()->property("regionQuestionPending").toBool());
    presentation::Navigator& navigator = chosen.container.presentation().navigator.get();
    navigator.goTo(presentation::Screen::Settings{});
    for (const auto* view : {window.get(), other.get()}) {
        const auto* model =
            view->rootObject()->property("navigator").value<presentation::NavigatorModel*>();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->isPageOpen());
    }
}

TEST(AppContainerTest, UseCasesAreNewPerRequestExceptTheSharedCoverLookUp) {
    Wired wired;
    DomainModule& domain = wired.container.domain();
    EXPECT_FALSE(wired.container.data().catalog.isBuilt());

    const auto firstLot = domain.addLotToOwnUseCase();
    const auto secondLot = domain.addLotToOwnUseCase();
    EXPECT_NE(firstLot.get(), secondLot.get());
    EXPECT_EQ(&domain.findCoverImageUseCase(), &domain.findCoverImageUseCase());
    EXPECT_NE(domain.crashReportingUseCase().get(), domain.crashReportingUseCase().get());
    EXPECT_TRUE(wired.container.data().catalog.isBuilt());
}

// No catalog lies beside the test program: the catalog answers empty.
TEST(AppContainerTest, BindsTheCatalogAndTheLegacyPlatformTables) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    AppContainer container{AppOptions{.systemDarkOverride = false}};
    domain::GameCatalogRepository& catalog = container.data().catalog.get();
    EXPECT_TRUE(catalog.lookUp("super mario", std::nullopt, 10).empty());
    EXPECT_EQ(catalog.platformKey("Mega Drive"), "genesis");
    EXPECT_EQ(container.data().platforms.get().keyOf("Super Famicom"), "snes");
    EXPECT_EQ(container.data().platforms.get().igdbConsole(33)->key, "gameboy");
}

TEST(AppContainerTest, TheDesktopHasReadersButNoOnDeviceModel) {
    Wired wired;
    DataModule& data = wired.container.data();
    EXPECT_EQ(data.onDeviceModel.get().engine(), nullptr);
    EXPECT_EQ(data.onDeviceModelStatus.get().state(), domain::OnDeviceModelState::NONE);
    EXPECT_EQ(&data.onDeviceModelStatus.get(), &domain::OnDeviceModelStatus::none());
    // The real readers: an empty photo is answered without asking their engines.
    EXPECT_EQ(data.textRecognizer.get().recognize({}), "");
    EXPECT_EQ(data.barcodeReader.get().read({}), std::nullopt);
}

TEST(AppContainerTest, WithNoSavedLanguageTheDeviceLanguageIsUsed) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    AppContainer container{AppOptions{.systemDarkOverride = true}};
    qputenv("LANGUAGE", "fr_CA");
    EXPECT_FALSE(container.startUp().failure.has_value());
    EXPECT_EQ(i18n::Strings::instance().current().language(), domain::AppLanguage::FRENCH);
    EXPECT_TRUE(container.appearance().dark());
}

TEST(AppContainerTest, SettingsAndTheLotAreKeptInTheDataFolder) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    {
        AppContainer container;
        container.data().settings.get().setMarket(domain::Market::GERMANY);
        container.data().lots.get().startLot(util::Instant::fromEpochMilliseconds(1741262400123));
    }
    EXPECT_TRUE(std::filesystem::exists(home.path() / "cartavo" / "settings.ini"));
    AppContainer again;
    EXPECT_EQ(again.data().settings.get().currentMarket(), domain::Market::GERMANY);
    EXPECT_EQ(again.data().lots.get().observeActiveLotStart().first(),
              util::Instant::fromEpochMilliseconds(1741262400123));
}

TEST(AppContainerTest, StartUpStartsTheSessionKeysThatThePriceSourcesAsk) {
    if (!BuildKonfig::FIREBASE_PROJECT_ID.empty() || !BuildKonfig::EBAY_APP_ID.empty()
        || !BuildKonfig::PRICECHARTING_API_KEY.empty()) {
        GTEST_SKIP() << "this build has a backend or built-in keys";
    }
    Wired wired;
    wired.settings->put({.market = "GERMANY"});
    DataModule& data = wired.container.data();
    ASSERT_FALSE(wired.container.startUp().failure.has_value());

    EXPECT_EQ(&data.apiKeys.get(), &data.sessionKeys.get());
    EXPECT_EQ(data.apiKeys.get().status().value(),
              (domain::ApiKeysStatus{domain::Unavailable{
                  .problem = domain::ApiKeysProblem::NOT_SET_UP, .retrying = false}}));
    // Without keys neither source is asked, and the answer is for the market of the settings.
    const domain::GamePricing answer = data.pricing.get().pricesFor(
        domain::RecognizedGame{.title = "Tetris", .platform = "Game Boy"}, std::nullopt);
    EXPECT_EQ(answer.notConfigured,
              (std::set<domain::Source>{domain::Source::PRICE_CHARTING, domain::Source::EBAY}));
    EXPECT_EQ(answer.market, domain::Market::GERMANY);
    EXPECT_TRUE(data.barcodeTitles.get().titlesFor("045496630119").empty());
}

TEST(AppContainerTest, ScansOwnedItemsAndPhotosAreKeptInTheDataFolder) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    const std::vector<uint8_t> notAnImage{1, 2, 3};
    int64_t scan = 0;
    {
        AppContainer container;
        scan = container.data().scans.get().save(
            {.title = "Chrono Trigger", .platform = "Super Famicom"}, notAnImage, {}, std::nullopt,
            std::nullopt, false);
        (void)container.data().owned.get().addFromScan(scan, domain::OwnedCopy{}, 1000,
                                                       std::nullopt, std::nullopt, "USD");
    }
    EXPECT_TRUE(std::filesystem::exists(home.path() / "cartavo" / "car_tavo.db"));
    EXPECT_FALSE(std::filesystem::is_empty(home.path() / "cartavo" / "scans"));

    AppContainer again;
    const auto items = again.data().owned.get().observeAll().first();
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].platformKey, "snes");
    EXPECT_EQ(items[0].valueCents, 1000);
    EXPECT_EQ(again.data().scans.get().photoBytes(scan), notAnImage)
        << "bytes that are no image are stored as they came";
}

}  // namespace
}  // namespace cartavo::di
