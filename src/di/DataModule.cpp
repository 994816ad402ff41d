/*
 * Fills the data module with builders, lambdas that run when an object is first requested. A
 * builder reaches what it needs by calling get() on other singles, so one request pulls in its
 * whole chain of dependencies and the order of the bind calls carries no meaning. The lambdas hold
 * the module by reference, so it must stay at one address for as long as they may run. Objects
 * that need private helpers live with them in small holder structs, and objects owned elsewhere
 * are handed out through pointers whose deleter does nothing.
 */
#include "di/DataModule.h"

#include <string>

#include "BuildKonfig.h"
#include "data/backup/BackupRepositoryImpl.h"
#include "data/backup/DatabaseBackupTables.h"
#include "data/catalog/CatalogLegacyPlatforms.h"
#include "data/catalog/GameCatalogRepositoryImpl.h"
#include "data/catalog/ShippedCatalog.h"
#include "data/crash/BridgedCrashReporter.h"
#include "data/files/DesktopExportFolder.h"
#include "data/firebase/FirebaseApiKeyFetcher.h"
#include "data/firebase/FirebaseConfig.h"
#include "data/firebase/SettingsFirebaseSessionStore.h"
#include "data/image/FolderImageFileStore.h"
#include "data/lot/AwaitingPriceRepositoryImpl.h"
#include "data/lot/LotRepositoryImpl.h"
#include "data/lot/ValueRefreshLogImpl.h"
#include "data/network/HttpDefaults.h"
#include "data/own/OwnedItemLinks.h"
#include "data/own/OwnedRepositoryImpl.h"
#include "data/pricing/PricingRepositoryImpl.h"
#include "data/pricing/ebay/EbayBarcodeTitleLookup.h"
#include "data/recognition/FreeGameRecognitionRepository.h"
#include "data/recognition/GeminiGameRecognitionRepository.h"
#include "data/recognition/NormalizingGameRecognitionRepository.h"
#include "data/recognition/OcrAssistedGameRecognitionRepository.h"
#include "data/recognition/OpenVlmGameRecognitionRepository.h"
#include "data/recognition/ProviderSelectingGameRecognitionRepository.h"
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

// The returned function keeps a reference to the tables, not a copy, so they must outlive whatever
// stores it. The module ensures this by declaring platforms before the scan and owned
// repositories.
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

    // Must stay declared before the store: members are built in declaration order, and the store's
    // initialiser dereferences this pointer. The reverse order at destruction also keeps the
    // normaliser alive until the store has ended.
    std::unique_ptr<data::ImageNormalizer> normalizer;
    data::ScanPhotoStore store;
};

// The scan repository with the owned-item links that only it uses.
struct ScanRepository {
    ScanRepository(const data::AppDatabase& database, const data::LegacyPlatforms& platforms,
                   data::ScanPhotoStore& photos)
        : links(database, platformKeysOf(platforms)),
          repository(database, photos, links, util::SystemClock::instance()) {}

    // Declared before the repository, which is built with a reference to it and so has to end
    // first.
    data::OwnedItemLinks links;
    data::ScannedGameRepositoryImpl repository;
};

// The model clients and the remote recognizers. Keys and models are read on every call, so a key
// that loads later or a model the user changes takes effect with the next photo.
void bindRecognition(DataModule& module) {
    module.geminiApi.bind([&module] {
        return std::make_shared<data::GeminiApi>(
            module.httpClient.get(), keyProvider(module.apiKeys.get(), &domain::ApiKeys::gemini),
            geminiModelReader(module), data::GeminiApiOptions{.baseUrl = module.addresses.gemini});
    });
    // The provider's own address and OpenRouter's are passed separately, because the first may be
    // empty in a build that names no service for it.
    module.openVlmApi.bind([&module] {
        return std::make_shared<data::OpenVlmApi>(
            module.httpClient.get(),
            keyProvider(module.apiKeys.get(), &domain::ApiKeys::openRouter),
            module.addresses.openVlm, openVlmModelReader(module),
            data::OpenVlmApiOptions{.openRouterBaseUrl = module.addresses.openRouter});
    });
    module.geminiRecognition.bind([&module] {
        return std::make_shared<data::GeminiGameRecognitionRepository>(module.geminiApi.get());
    });
    module.openVlmRecognition.bind([&module] {
        return std::make_shared<data::OpenVlmGameRecognitionRepository>(module.openVlmApi.get());
    });
    // Takes the Gemini and the OpenRouter key but, unlike the two clients above, no model reader,
    // so the models saved in the settings are not passed to it.
    module.freeRecognition.bind([&module] {
        return data::freeRecognitionRepository(
            module.httpClient.get(), keyProvider(module.apiKeys.get(), &domain::ApiKeys::gemini),
            keyProvider(module.apiKeys.get(), &domain::ApiKeys::openRouter),
            data::FreeRecognitionSettings{.geminiBaseUrl = module.addresses.gemini,
                                          .openRouterBaseUrl = module.addresses.openRouter});
    });
}

// An object that another single owns, found under a second type.
template <class T, class Owner>
std::shared_ptr<T> borrowed(Owner& owner) {
    // The empty deleter means that this pointer never keeps the owner alive, however many copies
    // exist. Use it only where the owning single is declared before the one that stores the
    // pointer, as the recognizers are before the recognition chain.
    return std::shared_ptr<T>(&owner, [](T*) {});
}

// The chain, head first. Without an on-device engine (this build has none) the on-device slot
// holds the very free recognizer that "free" reaches.
void bindRecognitionChain(DataModule& module) {
    // Built from the inside out, while a photo travels from the outside in: normaliser, evidence
    // layer, provider switch, recognizer. The first request is a heavy one, since each get() here
    // builds its object at once. The Gemini slot alone leads through geminiRecognition, geminiApi,
    // apiKeys and sessionKeys to the application scope.
    module.recognition.bind([&module] {
        using domain::GameRecognitionRepository;
        auto free = borrowed<GameRecognitionRepository>(module.freeRecognition.get());
        auto selecting = std::make_shared<data::ProviderSelectingGameRecognitionRepository>(
            borrowed<GameRecognitionRepository>(module.geminiRecognition.get()),
            borrowed<GameRecognitionRepository>(module.openVlmRecognition.get()), free, free,
            module.settings.get());
        // The time source is dereferenced while the chain is being built, so a test has to replace
        // recognitionTime before the first request for the recognition; a later change does not
        // reach this layer.
        auto evidence = std::make_shared<data::OcrAssistedGameRecognitionRepository>(
            std::move(selecting), module.textRecognizer.get(), module.catalog.get(),
            module.barcodeReader.get(), module.barcodeTitles.get(),
            data::OcrAssistedGameRecognitionRepository::DEFAULT_HINT_TEXT_TIMEOUT_MS,
            data::OcrAssistedGameRecognitionRepository::DEFAULT_BARCODE_TITLES_TIMEOUT_MS,
            *module.recognitionTime);
        return std::make_shared<data::NormalizingGameRecognitionRepository>(
            std::move(evidence), module.imageNormalizer.get());
    });
}

// The builders below run long after this call has returned, when the settings it refers to are
// gone. They therefore capture copies of the parts they need; capturing the reference itself would
// leave it dangling.
void bindServices(DataModule& module, const DataSettings& settings) {
    module.httpClient.bind(
        [] { return std::shared_ptr<data::HttpClient>(data::defaultHttpClient()); });
    module.network.bind([] { return std::make_shared<platform::DesktopNetworkMonitor>(); });
    module.firebaseSession.bind([&module] {
        return std::make_shared<data::SettingsFirebaseSessionStore>(module.settingsStore.get());
    });
    // Without a backend the fetcher stays unbound, so code that wants it must ask isBound() before
    // get(), as the builder of the session's keys does.
    if (settings.backend.isSetUp()) {
        module.keyFetcher.bind(
            [&module, backend = settings.backend, endpoints = settings.backendEndpoints] {
                return std::make_shared<data::FirebaseApiKeyFetcher>(
                    module.httpClient.get(), backend, module.firebaseSession.get(),
                    util::SystemClock::instance(), endpoints);
            });
    }
    module.sessionKeys.bind([&module, builtIn = settings.builtInKeys] {
        // Asked when the keys are first requested, not while binding, so a fetcher bound in
        // between is still found. The plain pointer stays valid because keyFetcher is declared
        // before sessionKeys and ends after it.
        data::ApiKeyFetcher* fetcher =
            module.keyFetcher.isBound() ? &module.keyFetcher.get() : nullptr;
        // Repeated network states are dropped before they reach the keys: online, online, offline
        // arrives as online, offline. A report that changes nothing therefore gives the repository
        // no signal.
        return std::make_shared<data::SessionApiKeyRepository>(
            fetcher, builtIn, module.appScope.get(),
            module.network.get().networkAvailability().distinctUntilChanged(),
            util::SystemTime::instance());
    });
    // A second name for the same object, not a second repository: the keys loaded through
    // sessionKeys are the ones that the key providers read here. Requesting either name first
    // builds the one instance.
    module.apiKeys.bind(
        [&module] { return borrowed<domain::ApiKeyRepository>(module.sessionKeys.get()); });

    module.ebayAuth.bind([&module] {
        return std::make_shared<data::EbayAuthRepository>(
            module.httpClient.get(), keyProvider(module.apiKeys.get(), &domain::ApiKeys::ebayAppId),
            keyProvider(module.apiKeys.get(), &domain::ApiKeys::ebayCertId),
            util::SystemClock::instance());
    });
    module.ebay.bind([&module] {
        return std::make_shared<data::EbayApi>(module.httpClient.get(), module.ebayAuth.get(),
                                               marketReader(module), util::SystemClock::instance());
    });
    module.priceCharting.bind([&module] {
        return std::make_shared<data::PriceChartingApi>(
            module.httpClient.get(),
            keyProvider(module.apiKeys.get(), &domain::ApiKeys::priceCharting));
    });
    // The eBay client already has a market reader of its own; the repository gets another over the
    // same settings, so both follow a change of market.
    module.pricing.bind([&module] {
        return std::make_shared<data::PricingRepositoryImpl>(
            module.priceCharting.get(), module.ebay.get(), marketReader(module));
    });
    // Uses the same eBay client as the pricing, and so shares its token source and its rate-limit
    // pause. A client of its own here would not notice a pause caused by price searches.
    module.barcodeTitles.bind(
        [&module] { return std::make_shared<data::EbayBarcodeTitleLookup>(module.ebay.get()); });
}
// The backup repository with the tables that only it uses.
struct Backups {
    // Takes the plain photo folder instead of the scan photo store, so the 720-pixel normaliser is
    // not part of what the backup is given to work with.
    Backups(const data::AppDatabase& database, data::ImageFileStore& photos)
        : tables(database), repository(tables, photos, util::SystemClock::instance()) {}

    // Declared before the repository, which is built over it and must end before it.
    data::DatabaseBackupTables tables;
    data::BackupRepositoryImpl repository;
};

}  // namespace

// The designated initialisers have to follow the order in which DataSettings declares its fields,
// or this does not compile. The empty braces leave the backend's endpoints at their defaults.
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

// The settings are taken by value and whatever the builders need is copied into them, so the
// caller may discard its own. Changing the settings after this call has no effect on the module.
void bindDataModule(DataModule& module, DataSettings settings) {
    module.settingsStore.bind([] {
        return std::make_shared<platform::QSettingsKeyValueStore>(util::AppFolders::data());
    });
    // The choice is copied into the builder and stays fixed for the life of the repository.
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
    module.scanPhotos.bind([&module] {
        auto held = std::make_shared<ScanPhotos>(module.photoFiles.get());
        // The pointer addresses the store but shares ownership of the whole holder. The normaliser
        // therefore lives as long as someone still holds the store; a pointer to the store alone
        // would free it too early or leave it without an owner.
        return std::shared_ptr<data::ScanPhotoStore>(held, &held->store);
    });
    module.scans.bind([&module] {
        auto held = std::make_shared<ScanRepository>(module.database.get(), module.platforms.get(),
                                                     module.scanPhotos.get());
        // Shares ownership of the holder in the same way, so the links last as long as the
        // repository that uses them.
        return std::shared_ptr<domain::ScannedGameRepository>(held, &held->repository);
    });
    // A first request here also builds the database, the platform tables, the photo folder and the
    // scan photos where they do not exist yet. C++ leaves the order of these arguments open, which
    // does no harm: platforms is needed by both the database and the key function, and whichever
    // asks first builds the one instance.
    module.owned.bind([&module] {
        return std::make_shared<data::OwnedRepositoryImpl>(
            module.database.get(), module.scanPhotos.get(), util::SystemClock::instance(),
            util::SystemTimeZoneProvider::instance(), platformKeysOf(module.platforms.get()));
    });
    module.backups.bind([&module] {
        auto held = std::make_shared<Backups>(module.database.get(), module.photoFiles.get());
        return std::shared_ptr<domain::BackupRepository>(held, &held->repository);
    });
    module.exportFolder.bind([] {
        // The process's one export folder: not owned by the module.
        return std::shared_ptr<domain::ExportFolder>(&data::platformExportFolder(),
                                                     [](domain::ExportFolder*) {});
    });
    module.crashReporter.bind([] {
        // The process's one reporter: not owned by the module.
        return std::shared_ptr<domain::CrashReporter>(&data::createCrashReporter(),
                                                      [](domain::CrashReporter*) {});
    });
    // Passes the function itself rather than its result, so binding does not look for the catalog
    // file.
    module.catalogDataSource.bind(
        [] { return std::make_shared<data::CatalogDataSource>(&data::ShippedCatalog::file); });
    module.catalog.bind([&module] {
        return std::make_shared<data::GameCatalogRepositoryImpl>(module.catalogDataSource.get(),
                                                                 marketReader(module));
    });
    // These clients need the HTTP client and the keys, which are bound only further down by
    // bindServices. That works because the lambdas look them up on request, not now.
    bindRecognition(module);
    module.halvexApps.bind([&module] {
        return std::make_shared<data::RemoteHalvexApps>(module.httpClient.get(),
                                                        module.addresses.apps);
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
    // Separate from the normaliser inside ScanPhotos: recognition works on 1280 pixels at quality
    // 85 while stored scans get 720 at 80, so changing one pair leaves the other alone.
    module.imageNormalizer.bind([] {
        return std::shared_ptr<data::ImageNormalizer>(platform::createImageNormalizer(1280, 85));
    });
    bindServices(module, settings);
    bindRecognitionChain(module);
    // Being bound last is not what makes the scope end first; its place as the last member of
    // DataModule is. Moving that member up would let tasks run on while objects they use are
    // destroyed.
    module.appScope.bind([] {
        return std::make_shared<util::TaskScope>(
            util::TaskScope::supervisor(util::Dispatchers::background()));
    });
}

}  // namespace cartavo::di
