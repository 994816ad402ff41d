#include <gtest/gtest.h>

#include <QQuickItem>
#include <memory>

#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "i18n/Strings.h"
#include "support/FakeCrashReporter.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeLotRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeStorage.h"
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

// No catalog lies beside the test program: the catalog answers empty, without settings too.
TEST(AppContainerTest, BindsTheCatalogAndTheLegacyPlatformTables) {
    AppContainer container{AppOptions{.systemDarkOverride = false}};
    domain::GameCatalogRepository& catalog = container.data().catalog.get();
    EXPECT_TRUE(catalog.lookUp("super mario", std::nullopt, 10).empty());
    EXPECT_EQ(catalog.platformKey("Mega Drive"), "genesis");
    EXPECT_EQ(container.data().legacyPlatforms.get().keyOf("Super Famicom"), "snes");
    EXPECT_EQ(container.data().legacyPlatforms.get().igdbConsole(33)->key, "gameboy");
}

TEST(AppContainerTest, WithoutSettingsTheDeviceLanguageIsUsed) {
    AppContainer container{AppOptions{.systemDarkOverride = true}};
    qputenv("LANGUAGE", "fr_CA");
    EXPECT_FALSE(container.startUp().failure.has_value());
    EXPECT_EQ(i18n::Strings::instance().current().language(), domain::AppLanguage::FRENCH);
    EXPECT_TRUE(container.appearance().dark());
}

}  // namespace
}  // namespace cartavo::di
