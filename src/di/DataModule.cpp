#include "di/DataModule.h"

#include "BuildKonfig.h"
#include "data/catalog/CatalogLegacyPlatforms.h"
#include "data/catalog/GameCatalogRepositoryImpl.h"
#include "data/catalog/ShippedCatalog.h"
#include "data/crash/BridgedCrashReporter.h"
#include "data/files/DesktopExportFolder.h"
#include "data/firebase/SettingsFirebaseSessionStore.h"
#include "data/image/FolderImageFileStore.h"
#include "data/lot/AwaitingPriceRepositoryImpl.h"
#include "data/lot/LotRepositoryImpl.h"
#include "data/lot/ValueRefreshLogImpl.h"
#include "data/network/HttpDefaults.h"
#include "data/own/OwnedItemLinks.h"
#include "data/own/OwnedRepositoryImpl.h"
#include "data/scannedgame/ScannedGameRepositoryImpl.h"
#include "data/settings/SettingsRepositoryImpl.h"
#include "di/Providers.h"
#include "platform/image/DesktopImageNormalizer.h"
#include "platform/network/DesktopNetworkMonitor.h"
#include "platform/recognition/barcode/ZbarBarcodeReader.h"
#include "platform/recognition/ocr/TesseractTextRecognizer.h"
#include "platform/settings/QSettingsKeyValueStore.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/SystemTime.h"
#include "util/files/AppFolders.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::di {
namespace {

data::PlatformKeyOf platformKeysOf(const data::LegacyPlatforms& platforms) {
    return [&platforms](std::string_view name) {
        return platforms.keyOf(name);
    };
}

// The scan photos with the normaliser that only they use.
struct ScanPhotos {
    explicit ScanPhotos(data::ImageFileStore& files)
        : normalizer(platform::createImageNormalizer(720, 80)),
          store(files, *normalizer, util::SystemClock::instance()) {}

    std::unique_ptr<data::ImageNormalizer> normalizer;
    data::ScanPhotoStore store;
};

// The scan repository with the owned-item links that only it uses.
struct ScanRepository {
    ScanRepository(const data::AppDatabase& database, const data::LegacyPlatforms& platforms,
                   data::ScanPhotoStore& photos)
        : links(database, platformKeysOf(platforms)),
          repository(database, photos, links, util::SystemClock::instance()) {}

    data::OwnedItemLinks links;
    data::ScannedGameRepositoryImpl repository;
};

// The key repository with the backend fetch and its session store, which only it uses; both
// are left out when the build names no backend.
struct SessionKeys {
    SessionKeys(DataModule& module, const DataSettings& settings)
        : sessionStore(
            settings.backend.isSetUp()
                ? std::make_unique<data::SettingsFirebaseSessionStore>(module.settingsStore.get())
                : nullptr),
          fetcher(sessionStore ? std::make_unique<data::FirebaseApiKeyFetcher>(
                      module.http.get(), settings.backend, *sessionStore,
                      util::SystemClock::instance(), settings.backendEndpoints)
                               : nullptr),
          repository(fetcher.get(), settings.builtInKeys, module.appScope.get(),
                     module.networkMonitor.get().networkAvailability().distinctUntilChanged(),
                     util::SystemTime::instance()) {}

    std::unique_ptr<data::SettingsFirebaseSessionStore> sessionStore;
    std::unique_ptr<data::FirebaseApiKeyFetcher> fetcher;
    data::SessionApiKeyRepository repository;
};

}  // namespace

DataSettings DataSettings::ofBuild() {
    return {.backend = {.projectId = std::string(BuildKonfig::FIREBASE_PROJECT_ID),
                        .apiKey = std::string(BuildKonfig::FIREBASE_WEB_API_KEY)},
            .backendEndpoints = {},
            .builtInKeys = {.gemini = std::string(BuildKonfig::GEMINI_API_KEY),
                            .openRouter = std::string(BuildKonfig::OPENROUTER_API_KEY),
                            .ebayAppId = std::string(BuildKonfig::EBAY_APP_ID),
                            .ebayCertId = std::string(BuildKonfig::EBAY_CERT_ID),
                            .priceCharting = std::string(BuildKonfig::PRICECHARTING_API_KEY)},
            .canChooseRecognition = BuildKonfig::CAN_CHOOSE_RECOGNITION};
}

void bindDataModule(DataModule& module, DataSettings settings) {
    module.settingsStore.bind([] {
        return std::make_shared<platform::QSettingsKeyValueStore>(util::AppFolders::data());
    });
    module.settings.bind([&module, choose = settings.canChooseRecognition] {
        return std::make_shared<data::SettingsRepositoryImpl>(module.settingsStore.get(), choose);
    });
    module.lots.bind([&module] {
        return std::make_shared<data::LotRepositoryImpl>(module.settingsStore.get());
    });
    module.awaitingPrice.bind([&module] {
        return std::make_shared<data::AwaitingPriceRepositoryImpl>(module.settingsStore.get());
    });
    module.valueRefreshLog.bind([&module] {
        return std::make_shared<data::ValueRefreshLogImpl>(module.settingsStore.get());
    });
    module.platforms.bind([] { return std::make_shared<data::CatalogLegacyPlatforms>(); });
    module.database.bind([&module] {
        return std::make_shared<data::AppDatabase>(data::AppDatabase::defaultFolder(),
                                                   util::SystemTimeZoneProvider::instance(),
                                                   module.platforms.get());
    });
    module.photoFiles.bind([] {
        return std::make_shared<data::FolderImageFileStore>(util::AppFolders::data(), "scans");
    });
    module.exportFolder.bind([] {
        // The process's one export folder: not owned by the module.
        return std::shared_ptr<domain::ExportFolder>(&data::platformExportFolder(),
                                                     [](domain::ExportFolder*) {});
    });
    module.scanPhotos.bind([&module] {
        auto held = std::make_shared<ScanPhotos>(module.photoFiles.get());
        return std::shared_ptr<data::ScanPhotoStore>(held, &held->store);
    });
    module.scans.bind([&module] {
        auto held = std::make_shared<ScanRepository>(module.database.get(), module.platforms.get(),
                                                     module.scanPhotos.get());
        return std::shared_ptr<domain::ScannedGameRepository>(held, &held->repository);
    });
    module.owned.bind([&module] {
        return std::make_shared<data::OwnedRepositoryImpl>(
            module.database.get(), module.scanPhotos.get(), util::SystemClock::instance(),
            util::SystemTimeZoneProvider::instance(), platformKeysOf(module.platforms.get()));
    });
    module.crashReporter.bind([] {
        // The process's one reporter: not owned by the module.
        return std::shared_ptr<domain::CrashReporter>(&data::createCrashReporter(),
                                                      [](domain::CrashReporter*) {});
    });
    module.http.bind([] { return std::shared_ptr<data::HttpClient>(data::defaultHttpClient()); });
    module.networkMonitor.bind([] { return std::make_shared<platform::DesktopNetworkMonitor>(); });
    module.sessionKeys.bind([&module, settings] {
        auto held = std::make_shared<SessionKeys>(module, settings);
        return std::shared_ptr<data::SessionApiKeyRepository>(held, &held->repository);
    });
    module.apiKeys.bind([&module] {
        // The same object as the session's key repository, which the module owns.
        return std::shared_ptr<domain::ApiKeyRepository>(&module.sessionKeys.get(),
                                                         [](domain::ApiKeyRepository*) {});
    });
    module.catalogDataSource.bind(
        [] { return std::make_shared<data::CatalogDataSource>(&data::ShippedCatalog::file); });
    module.catalog.bind([&module] {
        return std::make_shared<data::GameCatalogRepositoryImpl>(module.catalogDataSource.get(),
                                                                 marketReader(module));
    });
    module.textRecognizer.bind(
        [] { return std::shared_ptr<data::TextRecognizer>(platform::createTextRecognizer()); });
    module.barcodeReader.bind(
        [] { return std::shared_ptr<data::BarcodeReader>(platform::createBarcodeReader()); });
    module.onDeviceModel.bind([] { return std::make_shared<data::OnDeviceModel>(); });
    module.onDeviceModelStatus.bind([&module] {
        // Not owned: the engine lives in the holder, declared before this single and so ended
        // after it, and the status without an engine is the process-wide one.
        return std::shared_ptr<domain::OnDeviceModelStatus>(&module.onDeviceModel.get().status(),
                                                            [](domain::OnDeviceModelStatus*) {});
    });
    module.imageNormalizer.bind([] {
        return std::shared_ptr<data::ImageNormalizer>(platform::createImageNormalizer(1280, 85));
    });
    module.appScope.bind([] {
        return std::make_shared<util::TaskScope>(
            util::TaskScope::supervisor(util::Dispatchers::background()));
    });
}

}  // namespace cartavo::di
