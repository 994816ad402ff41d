#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "BuildKonfig.h"
#include "data/db/DatabaseErrors.h"
#include "data/scannedgame/local/AppDatabase.h"
#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "i18n/Strings.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/apps/AppsViewModel.h"
#include "presentation/lot/LotSummaryViewModel.h"
#include "presentation/navigation/NavigatorModel.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/search/LookUpViewModel.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeCrashReporter.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeLotRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeStorage.h"
#include "support/RunCommand.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "support/image/TestImages.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::di {
namespace {

using testing::FakeCrashReporter;
using testing::FakeSettingsRepository;

// Runs the event loop until `done` holds; false when it does not within ten seconds.
bool processUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // What the event loop would delete on its next turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An item or a popup of the window's content, by object name.
QObject* findItem(const presentation::RootView& window, const char* name) {
    return window.rootObject()->findChild<QObject*>(QString::fromLatin1(name));
}

// An item the window shows, by object name, also where it is no QObject child of the content
// (the pages of a Repeater).
const QQuickItem* findShownItem(const QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (const QQuickItem* child : item->childItems()) {
        if (const QQuickItem* found = findShownItem(child, name)) return found;
    }
    return nullptr;
}
const QQuickItem* shownItem(const presentation::RootView& window, const char* name) {
    return findShownItem(window.contentItem(), QString::fromLatin1(name));
}
bool shows(const presentation::RootView& window, const char* name) {
    return shownItem(window, name) != nullptr;
}

// A container whose data module holds fakes, kept by the test so that it can look at them, over
// a data folder of its own; the build's backend settings are left out, and the camera check
// counts its calls.
struct Wired {
    Wired() {
        container.data().settings.bind([this] { return settings; });
        container.data().crashReporter.bind([this] { return reporter; });
        container.data().catalog.bind([this] { return catalog; });
        container.data().lots.bind([this] { return lots; });
        container.data().owned.bind([this] { return owned; });
    }

    const testing::TempFolder home;
    const testing::ScopedEnv dataHome{"XDG_DATA_HOME", home.path().string()};
    const testing::ScopedEnv cacheHome{"XDG_CACHE_HOME", (home.path() / "cache").string()};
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
    int cameraChecks = 0;
    AppContainer container{AppOptions{.systemDarkOverride = false,
                                      .hasCamera =
                                          [this] {
                                              ++cameraChecks;
                                              return false;
                                          },
                                      .dataSettings = DataSettings{}}};
};

TEST(AppContainerTest, StartUpRunsOnceForTwoWindowsAndAppliesTheSavedChoicesBeforeTheFirstFrame) {
    Wired wired;
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    wired.settings->put({.appLanguage = "GERMAN", .crashReporting = false});
    EXPECT_FALSE(wired.container.data().settings.isBuilt());

    const auto first = MainViewController(wired.container);
    const auto second = MainViewController(wired.container);

    ASSERT_EQ(first->status(), QQuickView::Ready);
    ASSERT_EQ(second->status(), QQuickView::Ready);
    EXPECT_EQ(wired.settings->calls().count("currentAppLanguage"), 1u);
    EXPECT_EQ(wired.reporter->switches(), std::vector<bool>{false});
    EXPECT_FALSE(wired.container.startUp().failure.has_value());
    // Neither window has drawn yet, and both introduce the app in German.
    const QString german =
        QString::fromStdString(i18n::Strings::forLanguage(domain::AppLanguage::GERMAN, std::nullopt)
                                   .screens()
                                   .pageOf(1, 3));
    for (const auto* window : {first.get(), second.get()}) {
        const QObject* dots = findItem(*window, "pageDots");
        ASSERT_NE(dots, nullptr);
        EXPECT_EQ(dots->property("description").toString(), german);
    }
}

// Without a backend and without built-in keys nothing is fetched: the key status says so at
// once and the HTTP client is never even built.
TEST(AppContainerTest, WithoutBackendOrKeysTheKeysAreNotSetUpAndNothingIsAsked) {
    Wired wired;
    ASSERT_FALSE(wired.container.startUp().failure.has_value());

    DataModule& data = wired.container.data();
    EXPECT_EQ(data.apiKeys.get().status().value(), domain::ApiKeysStatus(domain::Unavailable{
                                                       domain::ApiKeysProblem::NOT_SET_UP, false}));
    EXPECT_EQ(data.apiKeys.get().keys(), domain::ApiKeys::NONE);
    EXPECT_FALSE(data.httpClient.isBuilt());
}

TEST(AppContainerTest, AFailingStepShowsItsMessageAndStopsThere) {
    Wired wired;
    wired.settings->calls().fail("currentAppLanguage", "database disk image is malformed");

    const auto window = MainViewController(wired.container);

    EXPECT_EQ(wired.container.startUp().failure, "settings: database disk image is malformed");
    EXPECT_TRUE(wired.reporter->switches().empty());
    EXPECT_FALSE(wired.container.data().sessionKeys.isBuilt());
    ASSERT_EQ(window->status(), QQuickView::Ready);
    EXPECT_EQ(window->rootObject()->property("startupFailure").toString(),
              QStringLiteral("settings: database disk image is malformed"));
    EXPECT_EQ(findItem(*window, "regionQuestion"), nullptr);
    EXPECT_EQ(findItem(*window, "scaffold"), nullptr);
}

// A full disk is the one failure the user can mend: it is named in their language, where every
// other failure keeps its own text.
TEST(AppContainerTest, AFullDiskIsNamedInTheUsersLanguage) {
    struct Case {
        const char* name;
        std::function<void()> fail;  // what opening the collection's database throws
        std::string expected;
    };
    const std::vector<Case> cases{
        {"no room to grow the shared memory",
         [] {
             throw data::db::SqliteException("disk I/O error (code 4874) in: PRAGMA user_version",
                                             4874, ENOSPC);
         },
         "Der Datenträger ist voll"},
        {"no room for the database",
         [] { throw data::db::SqliteException("database or disk is full (code 13)", 13); },
         "Der Datenträger ist voll"},
        {"no room for a folder",
         [] {
             throw std::filesystem::filesystem_error(
                 "cannot create folder", std::make_error_code(std::errc::no_space_on_device));
         },
         "Der Datenträger ist voll"},
        {"the quota used up",
         [] {
             throw data::db::SqliteException("disk I/O error (code 778) in: COMMIT", 778, EDQUOT);
         },
         "Der Datenträger ist voll"},
        {"another I/O error",
         [] {
             throw data::db::SqliteException("disk I/O error (code 4874) in: PRAGMA user_version",
                                             4874, EIO);
         },
         "collection database: disk I/O error (code 4874) in: PRAGMA user_version"},
    };
    for (const auto& c : cases) {
        Wired wired;
        wired.settings->put({.appLanguage = "GERMAN"});
        wired.container.data().database.bind([&c]() -> std::shared_ptr<data::AppDatabase> {
            c.fail();
            return nullptr;
        });
        const auto window = MainViewController(wired.container);
        EXPECT_EQ(wired.container.startUp().failure, c.expected) << c.name;
        EXPECT_EQ(window->rootObject()->property("startupFailure").toString().toStdString(),
                  c.expected)
            << c.name;
    }
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
}

// A data folder that cannot be written (here root's, opened by nobody; a read-only mount in
// life) starts the app over the saved collection, and the window says that nothing is kept. The
// app runs in a new process of this program as nobody: a fork of this one would inherit the
// locks that Qt's threads hold.
constexpr const char* READ_ONLY_CHILD = "CARTAVO_READ_ONLY_CHILD";

TEST(AppContainerTest, AReadOnlyDataFolderStartsAndSaysSo) {
    if (std::getenv(READ_ONLY_CHILD) != nullptr) {
        AppContainer container{AppOptions{.dataSettings = DataSettings{}}};
        const auto window = MainViewController(container);
        ASSERT_FALSE(container.startUp().failure.has_value()) << *container.startUp().failure;
        ASSERT_TRUE(processUntil([&] { return shows(*window, "readOnlyNotice"); }));
        EXPECT_TRUE(shownItem(*window, "readOnlyNotice")
                        ->property("message")
                        .toString()
                        .startsWith(QStringLiteral("The data folder is read-only")));
        return;
    }
    if (::geteuid() != 0) GTEST_SKIP() << "needs to act as another user";
    namespace fs = std::filesystem;
    const testing::TempFolder home;
    const fs::path folder = home.path() / "cartavo";
    {
        const util::FixedTimeZoneProvider zones{util::TimeZone::utc()};
        const testing::FakeLegacyPlatforms platforms;
        data::AppDatabase saved(folder, zones, platforms);
        (void)saved.backupDao().scans();
    }
    { std::ofstream(folder / "settings.ini") << "[General]\nmarket=US\n"; }
    const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                          | fs::perms::others_read | fs::perms::others_exec;
    for (const auto& f : {home.path(), folder}) fs::permissions(f, readable);
    // What the writer left beside the database (its write-ahead log) is readable as the rest.
    for (const auto& f : {folder / "settings.ini", folder / "car_tavo.db",
                          folder / "car_tavo.db-wal", folder / "car_tavo.db-shm"}) {
        if (!fs::exists(f)) continue;
        fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                               | fs::perms::others_read);
    }
    const auto contents = [&] {
        std::vector<std::optional<std::vector<uint8_t>>> files;
        for (const char* name : {"car_tavo.db", "car_tavo.db-wal"}) {
            files.push_back(fs::exists(folder / name)
                                ? std::optional(testing::TempFolder::read(folder / name))
                                : std::nullopt);
        }
        return files;
    };
    const auto before = contents();
    const auto run = testing::runCommand(
        std::string(READ_ONLY_CHILD)
        + "=1 XDG_DATA_HOME=" + testing::shellQuoted(home.path().string())
        + " setpriv --reuid=65534 --regid=65534 --clear-groups "
        + testing::shellQuoted(fs::read_symlink("/proc/self/exe").string())
        + " --gtest_filter=AppContainerTest.AReadOnlyDataFolderStartsAndSaysSo");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(contents(), before);  // nothing written
}

// Title search and the lot page get view models over the app's own storage: a typed title
// becomes a stored scan, and no lot runs in a fresh data folder.
TEST(AppContainerTest, SearchAndLotViewModelsWorkOnTheAppsStorage) {
    Wired wired;
    presentation::ScreenRegistry owner(
        presentation::ScreenRegistry::of(wired.container.qmlEngine()));
    const auto& search = owner.get<presentation::LookUpViewModel>();
    const std::optional<int64_t> id = search.priceAsTyped("Zelda", "NES");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(search.priceAsTyped("Zelda", "NES"), id) << "the typed scan is reused";
    auto& lot = owner.get<presentation::LotSummaryViewModel>();
    lot.addToOwn();
    EXPECT_FALSE(lot.adding()) << "no lot runs";
}

// The first run shows only its pages and the region question over a blank page; the answer
// brings the scaffold without a restart. The navigator comes only then; the camera is asked
// once, for the first run's second page, and the tabs reuse that answer.
TEST(AppContainerTest, RegionQuestionFirstThenTheScaffoldAndTheNavigatorWithIt) {
    Wired wired;
    const auto window = MainViewController(wired.container);
    ASSERT_NE(findItem(*window, "onboarding"), nullptr);
    EXPECT_EQ(findItem(*window, "scaffold"), nullptr);
    EXPECT_EQ(findItem(*window, "bannerColumn"), nullptr);
    EXPECT_EQ(wired.cameraChecks, 1);
    EXPECT_FALSE(wired.container.presentation().navigator.isBuilt());

    window->viewModels()->get<presentation::PricingRegionOnboardingViewModel>().choose(
        domain::Market::GERMANY);

    ASSERT_TRUE(processUntil([&] { return findItem(*window, "scaffold") != nullptr; }));
    EXPECT_TRUE(processUntil([&] { return findItem(*window, "regionQuestion") == nullptr; }));
    EXPECT_EQ(wired.settings->currentMarket(), domain::Market::GERMANY);
    EXPECT_EQ(wired.cameraChecks, 1);
    // No camera: no Scan tab, for the rest of the process.
    EXPECT_FALSE(wired.container.presentation().navigator.get().hasScanTab());

    const auto other = MainViewController(wired.container);
    ASSERT_NE(findItem(*other, "scaffold"), nullptr) << "a later window skips the question";
    wired.container.presentation().navigator.get().goTo(presentation::Screen::Settings{});
    for (const auto* view : {window.get(), other.get()}) {
        EXPECT_TRUE(view->root()->navigator()->isPageOpen()) << "one navigator for all windows";
    }
    EXPECT_EQ(wired.cameraChecks, 1);
}

// The screens load from their own files only when the navigator first shows them; each page
// still gets its own screen, not the placeholder or nothing.
TEST(AppContainerTest, EachPageIsShownByItsScreenLoadedWhenFirstShown) {
    Wired wired;
    wired.settings->put({.market = "US"});
    const auto window = MainViewController(wired.container);
    ASSERT_NE(findItem(*window, "scaffold"), nullptr);
    EXPECT_FALSE(shows(*window, "settingsScroller"));

    presentation::Navigator& navigator = wired.container.presentation().navigator.get();
    navigator.selectTab(presentation::Tab::Own);
    EXPECT_TRUE(processUntil([&] { return shows(*window, "ownList"); }));
    navigator.goTo(presentation::Screen::RecentScans{});
    EXPECT_TRUE(processUntil([&] { return shows(*window, "recentList"); }));
    navigator.goTo(presentation::Screen::Settings{});
    EXPECT_TRUE(processUntil([&] { return shows(*window, "settingsScroller"); }));
    navigator.goTo(presentation::Screen::About{});
    EXPECT_TRUE(processUntil([&] { return shows(*window, "versionRow"); }));
    // The apps page gets the window's view model, made when the page is first shown.
    EXPECT_FALSE(window->viewModels()->has<presentation::AppsViewModel>());
    navigator.goTo(presentation::Screen::Apps{});
    ASSERT_TRUE(processUntil([&] { return shows(*window, "appsScreen"); }));
    EXPECT_EQ(shownItem(*window, "appsScreen")->property("viewModel").value<QObject*>(),
              &window->viewModels()->get<presentation::AppsViewModel>());
    navigator.goTo(presentation::Screen::ScannedGameDetail{.scannedGameId = 7});
    EXPECT_TRUE(processUntil([&] { return shows(*window, "pageContent"); }));
}

// What a window made goes with it, with nothing left for the event loop to delete: the host and
// the tests end their event loop before the window goes. The screens' components were left to
// the JavaScript heap, whose collection after the window had gone only scheduled their
// deletion, and they leaked.
TEST(AppContainerTest, TheScreensComponentsGoWithTheWindow) {
    Wired wired;
    wired.settings->put({.market = "US"});
    auto window = MainViewController(wired.container);
    presentation::Navigator& navigator = wired.container.presentation().navigator.get();
    navigator.goTo(presentation::Screen::Settings{});
    ASSERT_TRUE(processUntil([&] { return shows(*window, "settingsScroller"); }));
    navigator.goTo(presentation::Screen::RecentScans{});
    ASSERT_TRUE(processUntil([&] { return shows(*window, "recentList"); }));

    std::vector<QPointer<QObject>> components;
    for (const QObject* object : window->rootObject()->findChildren<QObject*>()) {
        QVariant screens = object->property("loadedScreens");
        if (screens.metaType() == QMetaType::fromType<QJSValue>()) {
            screens = screens.value<QJSValue>().toVariant();
        }
        for (const QVariant& component : screens.toMap()) {
            components.emplace_back(component.value<QObject*>());
        }
    }
    ASSERT_GE(components.size(), 2U) << "the settings and the recent scans at least";
    window.reset();
    wired.container.qmlEngine().collectGarbage();
    for (const QPointer<QObject>& component : components) EXPECT_TRUE(component.isNull());
}

// The banner column stands above the scaffold only while it has something to say.
TEST(AppContainerTest, TheKeyNoticeShowsOnlyWhileTheKeysAreUnavailable) {
    Wired wired;
    wired.settings->put({.market = "US"});
    auto keys = std::make_shared<testing::FakeApiKeyRepository>(
        domain::Unavailable{domain::ApiKeysProblem::OFFLINE, true});
    wired.container.data().apiKeys.bind([&] { return keys; });
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);

    const auto window = MainViewController(wired.container);
    ASSERT_NE(findItem(*window, "scaffold"), nullptr);
    ASSERT_TRUE(processUntil([&] { return findItem(*window, "keysNotice") != nullptr; }));
    QObject* notice = findItem(*window, "keysNotice");
    EXPECT_EQ(notice->property("message").toString().toStdString(),
              i18n::Strings::instance().current().screens().keysUnavailable(
                  i18n::Strings::instance().current().screens().keysOffline()));
    EXPECT_TRUE(notice->property("retrying").toBool());
    QMetaObject::invokeMethod(notice, "retry");
    EXPECT_EQ(keys->calls().count("retryNow"), 1u);

    keys->setStatus(domain::Ready{domain::ApiKeySource::FIREBASE});
    EXPECT_TRUE(processUntil([&] { return findItem(*window, "bannerColumn") == nullptr; }))
        << "no empty column while the keys are there";
}

// No catalog lies beside the test program: the catalog answers empty.
TEST(AppContainerTest, BindsTheCatalogAndTheLegacyPlatformTables) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    const testing::ScopedEnv cache("XDG_CACHE_HOME", (home.path() / "cache").string());
    AppContainer container{AppOptions{.systemDarkOverride = false}};
    domain::GameCatalogRepository& catalog = container.data().catalog.get();
    EXPECT_TRUE(catalog.lookUp("super mario", std::nullopt, 10).empty());
    EXPECT_EQ(catalog.platformKey("Mega Drive"), "genesis");
    EXPECT_EQ(container.data().platforms.get().keyOf("Super Famicom"), "snes");
    EXPECT_EQ(container.data().platforms.get().igdbConsole(33)->key, "gameboy");
}

// Going to the background empties the image loader's memory; being merely inactive does not.
TEST(AppContainerTest, TheBackgroundClearsThePicturesInMemory) {
    Wired wired;
    wired.settings->put({.market = "US"});
    const auto window = MainViewController(wired.container);
    const auto& cache = wired.container.imageCache();
    ASSERT_NE(cache, nullptr);
    cache->put(QStringLiteral("cover"), QImage(64, 64, QImage::Format_ARGB32));
    ASSERT_EQ(cache->count(), 1u);

    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(cache->count(), 1u) << "still on screen";
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_EQ(cache->count(), 0u);
    Q_EMIT qGuiApp->applicationStateChanged(QGuiApplication::applicationState());
}

TEST(AppContainerTest, WithNoSavedLanguageTheDeviceLanguageIsUsed) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    const testing::ScopedEnv cache("XDG_CACHE_HOME", (home.path() / "cache").string());
    const testing::ScopedEnv language("LANGUAGE", "fr_CA");
    AppContainer container{
        AppOptions{.systemDarkOverride = true, .hasCamera = {}, .dataSettings = DataSettings{}}};
    EXPECT_FALSE(container.startUp().failure.has_value());
    EXPECT_EQ(i18n::Strings::instance().current().language(), domain::AppLanguage::FRENCH);
    EXPECT_TRUE(container.appearance().dark());
}

// What start-up cannot read it reports in the window, and it leaves the file as it found it.
TEST(AppContainerTest, UnreadableSettingsAndADamagedDatabaseAreShownAndLeftAlone) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    const testing::ScopedEnv cache("XDG_CACHE_HOME", (home.path() / "cache").string());
    const std::filesystem::path folder = home.path() / "cartavo";
    std::filesystem::create_directories(folder);
    // A settings file that is a link is not followed.
    const std::filesystem::path elsewhere = home.path() / "elsewhere.ini";
    const std::string saved = "[General]\nmarket=UK\n";
    { std::ofstream(elsewhere) << saved; }
    std::filesystem::create_symlink(elsewhere, folder / "settings.ini");
    {
        AppContainer container{AppOptions{.dataSettings = DataSettings{}}};
        const auto window = MainViewController(container);
        const std::string failure = container.startUp().failure.value_or("");
        EXPECT_EQ(failure.rfind("settings: can't open the settings file", 0), 0u) << failure;
        EXPECT_EQ(window->rootObject()->property("startupFailure").toString().toStdString(),
                  failure);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "settings.ini"));
    EXPECT_EQ(fileText(elsewhere), saved);
    std::filesystem::remove(folder / "settings.ini");

    const std::string damaged(4096, 'x');
    { std::ofstream(folder / "car_tavo.db", std::ios::binary) << damaged; }
    {
        AppContainer container{AppOptions{.dataSettings = DataSettings{}}};
        const auto window = MainViewController(container);
        const std::string failure = container.startUp().failure.value_or("");
        EXPECT_EQ(failure.rfind("collection database: ", 0), 0u) << failure;
        EXPECT_NE(failure.find("not an SQLite database"), std::string::npos) << failure;
        EXPECT_EQ(window->rootObject()->property("startupFailure").toString().toStdString(),
                  failure);
    }
    EXPECT_EQ(fileText(folder / "car_tavo.db"), damaged);
    EXPECT_FALSE(std::filesystem::exists(folder / "car_tavo.db-wal"));
}

// What an earlier run left in the private temporary folder (a backup stopped by a signal) goes
// at the next start; a second instance beside a running one leaves the first one's files.
TEST(AppContainerTest, StartUpClearsWhatEarlierRunsLeftInTheTemporaryFolder) {
    Wired wired;
    const std::filesystem::path temporary = wired.home.path() / "cache" / "cartavo" / "tmp";
    std::filesystem::create_directories(temporary);
    std::ofstream(temporary / "cartavo-backup-2025-03-07.zip") << "partial";
    ASSERT_FALSE(wired.container.startUp().failure);
    EXPECT_TRUE(std::filesystem::is_empty(temporary));

    std::ofstream(temporary / "cartavo-backup-2025-03-08.zip") << "being shared";
    Wired second;
    const testing::ScopedEnv sameCache{"XDG_CACHE_HOME", (wired.home.path() / "cache").string()};
    ASSERT_FALSE(second.container.startUp().failure);
    EXPECT_TRUE(std::filesystem::exists(temporary / "cartavo-backup-2025-03-08.zip"));
}

TEST(AppContainerTest, SettingsAndTheLotAreKeptInTheDataFolder) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    const testing::ScopedEnv cache("XDG_CACHE_HOME", (home.path() / "cache").string());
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
    const testing::ScopedEnv cache("XDG_CACHE_HOME", (home.path() / "cache").string());
    const std::vector<uint8_t> photo = testing::jpegOf(testing::photoLike(64, 48));
    const std::vector<uint8_t> notAnImage{1, 2, 3};
    int64_t scan = 0;
    int64_t unreadable = 0;
    {
        AppContainer container;
        domain::ScannedGameRepository& scans = container.data().scans.get();
        scan = scans.save({.title = "Chrono Trigger", .platform = "Super Famicom"}, photo, {},
                          std::nullopt, std::nullopt, false);
        unreadable = scans.save({.title = "Tetris", .platform = "Game Boy"}, notAnImage, {},
                                std::nullopt, std::nullopt, false);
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
    const auto stored = again.data().scans.get().photoBytes(scan);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(testing::decodeJpeg(*stored).has_value()) << "stored as the normaliser made it";
    EXPECT_EQ(again.data().scans.get().photoBytes(unreadable), std::nullopt)
        << "bytes that are no image are not stored";
}

}  // namespace
}  // namespace cartavo::di
