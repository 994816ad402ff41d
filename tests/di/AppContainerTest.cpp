#include <gtest/gtest.h>

#include <QQuickItem>
#include <filesystem>
#include <memory>

#include "BuildKonfig.h"
#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "i18n/Strings.h"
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

}  // namespace
}  // namespace cartavo::di
