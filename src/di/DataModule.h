#pragma once

#include <string>

#include "BuildKonfig.h"
#include "data/apps/RemoteHalvexApps.h"
#include "data/catalog/CatalogDataSource.h"
#include "data/firebase/FirebaseApiKeyFetcher.h"
#include "data/firebase/FirebaseConfig.h"
#include "data/firebase/FirebaseSessionStore.h"
#include "data/image/ImageFileStore.h"
#include "data/image/ImageNormalizer.h"
#include "data/image/ScanPhotoStore.h"
#include "data/keys/ApiKeyFetcher.h"
#include "data/keys/SessionApiKeyRepository.h"
#include "data/network/HttpClient.h"
#include "data/network/NetworkMonitor.h"
#include "data/pricing/ebay/EbayApi.h"
#include "data/pricing/ebay/EbayAuthRepository.h"
#include "data/pricing/pricecharting/PriceChartingApi.h"
#include "data/recognition/OnDeviceModel.h"
#include "data/recognition/barcode/BarcodeReader.h"
#include "data/recognition/barcode/BarcodeTitleLookup.h"
#include "data/recognition/ocr/TextRecognizer.h"
#include "data/recognition/remote/GeminiApi.h"
#include "data/recognition/remote/OpenVlmApi.h"
#include "data/scannedgame/local/AppDatabase.h"
#include "data/scannedgame/local/LegacyPlatforms.h"
#include "data/settings/KeyValueStore.h"
#include "di/Single.h"
#include "domain/model/ApiKeys.h"
#include "domain/repository/ApiKeyRepository.h"
#include "domain/repository/AwaitingPriceRepository.h"
#include "domain/repository/BackupRepository.h"
#include "domain/repository/CrashReporter.h"
#include "domain/repository/ExportFolder.h"
#include "domain/repository/GameCatalogRepository.h"
#include "domain/repository/GameRecognitionRepository.h"
#include "domain/repository/HalvexAppsRepository.h"
#include "domain/repository/LotRepository.h"
#include "domain/repository/OnDeviceModelStatus.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/PricingRepository.h"
#include "domain/repository/ScannedGameRepository.h"
#include "domain/repository/SettingsRepository.h"
#include "domain/repository/ValueRefreshLog.h"
#include "util/concurrent/SystemTime.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::di {

/// Where the data layer's service clients go. The defaults are the real services; a test points
/// them at loopback fakes before the first client is built.
struct ServiceAddresses {
    std::string gemini{data::GeminiApiOptions::DEFAULT_BASE_URL};
    std::string openRouter{data::OpenVlmApiOptions::OPENROUTER_BASE_URL};
    /// The "open_source" provider's service: the build setting, OpenRouter's when empty.
    std::string openVlm{BuildKonfig::OPENVLM_BASE_URL};
    /// The maker's apps document.
    std::string apps{data::RemoteHalvexApps::APPS_URL};
};

/// The data layer's objects, one each for the process, found under the interface they implement.
/// Loading the module builds nothing: each is built on its first request (Single). The builders
/// come from `bindDataModule`; tests bind fakes instead. Members end in the reverse order of
/// their declaration, so each is declared after what it is built over; the application scope
/// comes last and so ends first, before anything its tasks use.
struct DataModule {
    /// Where the service clients go; read when each client is built.
    ServiceAddresses addresses;
    /// The time on which the recognition's evidence limits run; a test gives virtual time.
    const util::TimeSource* recognitionTime = &util::SystemTime::instance();

    // Settings and the stores over them.

    /// The one settings store (the settings file in the data folder), shared by the settings,
    /// lot, waiting-scan and refresh-log stores and the backend session. First, so that it
    /// outlives everything built over it.
    Single<data::KeyValueStore> settingsStore{"KeyValueStore"};
    Single<domain::SettingsRepository> settings{"SettingsRepository"};
    Single<domain::CrashReporter> crashReporter{"CrashReporter"};
    Single<domain::LotRepository> lots{"LotRepository"};
    /// The scans waiting for a price.
    Single<domain::AwaitingPriceRepository> awaitingPrice{"AwaitingPriceRepository"};
    /// When the collection's values were last refreshed.
    Single<domain::ValueRefreshLog> valueRefreshLog{"ValueRefreshLog"};

    // Collection storage.

    /// The platform vocabulary of the game identification: platform names to catalog keys and
    /// IGDB platform numbers to consoles. The database needs it to bring legacy owned games over,
    /// the owned items for their platform keys. Bound with the catalog's tables.
    Single<data::LegacyPlatforms> platforms{"LegacyPlatforms"};
    /// The collection's database "car_tavo.db" in the data folder. Before the photo stores and
    /// the repositories, so that it outlives them.
    Single<data::AppDatabase> database{"AppDatabase"};
    /// The photo folder "scans" in the data folder, which the backup reads and writes as well.
    Single<data::ImageFileStore> photoFiles{"ImageFileStore"};
    /// The scan photos over that folder, each new one normalised to 720 pixels at quality 80.
    Single<data::ScanPhotoStore> scanPhotos{"ScanPhotoStore"};
    Single<domain::ScannedGameRepository> scans{"ScannedGameRepository"};
    /// Archives of the collection's tables and photos, over the database and the photo folder.
    Single<domain::BackupRepository> backups{"BackupRepository"};
    /// The private folder where backups and spreadsheets wait to be shared.
    Single<domain::ExportFolder> exportFolder{"ExportFolder"};
    Single<domain::OwnedRepository> owned{"OwnedRepository"};

    // Service access: the network and the session's keys.

    /// The one HTTP client of every service client, with the app's defaults.
    Single<data::HttpClient> httpClient{"HttpClient"};
    /// Whether the device can reach the network.
    Single<data::NetworkMonitor> network{"NetworkMonitor"};
    /// The backend session's refresh token, in the settings store.
    Single<data::FirebaseSessionStore> firebaseSession{"FirebaseSessionStore"};
    /// The backend's key fetch; bound only when the build sets the backend up.
    Single<data::ApiKeyFetcher> keyFetcher{"ApiKeyFetcher"};
    /// The session's service keys: the build's own, then the backend's when the build names a
    /// backend. Start-up starts it. Also bound as `apiKeys`, the same object.
    Single<data::SessionApiKeyRepository> sessionKeys{"SessionApiKeyRepository"};
    Single<domain::ApiKeyRepository> apiKeys{"ApiKeyRepository"};

    // Market prices.

    Single<data::EbayAuthRepository> ebayAuth{"EbayAuthRepository"};
    /// The Browse search, with a rate-limit pause of its own.
    Single<data::EbayApi> ebay{"EbayApi"};
    Single<data::PriceChartingApi> priceCharting{"PriceChartingApi"};
    Single<domain::PricingRepository> pricing{"PricingRepository"};
    /// Marketplace titles of a barcode, for the recognition.
    Single<data::BarcodeTitleLookup> barcodeTitles{"BarcodeTitleLookup"};

    /// The maker's apps list, shared by the apps screen and the update prompts.
    Single<domain::HalvexAppsRepository> halvexApps{"HalvexAppsRepository"};

    // Game identification.

    /// The one reader of the game catalog shipped beside the executable; declared before the
    /// repository over it, so that it outlives it.
    Single<data::CatalogDataSource> catalogDataSource{"CatalogDataSource"};
    Single<domain::GameCatalogRepository> catalog{"GameCatalogRepository"};
    /// The Gemini provider's client: the session's Gemini key and the saved Gemini model, both
    /// read again on every call.
    Single<data::GeminiApi> geminiApi{"GeminiApi"};
    /// The "open_source" provider's client: the session's OpenRouter key and the saved open
    /// model, read again on every call.
    Single<data::OpenVlmApi> openVlmApi{"OpenVlmApi"};
    /// The recognizers of the providers "gemini", "open_source" and "free" (which also serves
    /// "gemini_nano" while there is no on-device engine).
    Single<domain::GameRecognitionRepository> geminiRecognition{"GeminiGameRecognitionRepository"};
    Single<domain::GameRecognitionRepository> openVlmRecognition{
        "OpenVlmGameRecognitionRepository"};
    Single<domain::GameRecognitionRepository> freeRecognition{"FreeGameRecognitionRepository"};
    Single<data::TextRecognizer> textRecognizer{"TextRecognizer"};
    Single<data::BarcodeReader> barcodeReader{"BarcodeReader"};
    /// The holder of the on-device model engine: empty on the desktop.
    Single<data::OnDeviceModel> onDeviceModel{"OnDeviceModel"};
    /// The engine's status, or the one that always answers NONE without an engine.
    Single<domain::OnDeviceModelStatus> onDeviceModelStatus{"OnDeviceModelStatus"};
    /// The normaliser of photos for recognition and the scanner: 1280 pixels at quality 85.
    Single<data::ImageNormalizer> imageNormalizer{"ImageNormalizer"};
    /// The one recognition chain of the process, head first: the normaliser, the evidence layer
    /// (text, barcode and its listing titles, proof, corroboration, the text-only fallback), the
    /// provider switch over the Gemini, open-model and free recognizers, the free one also in
    /// the on-device slot while there is no engine. After everything it uses.
    Single<domain::GameRecognitionRepository> recognition{"GameRecognitionRepository"};

    // The application scope.

    /// The application-wide scope ("appScope"): a supervisor on the background pool, so that one
    /// failed task cancels neither the scope nor the others. Ends (cancels and waits for its
    /// tasks) when the module is destroyed, first of all.
    Single<util::TaskScope> appScope{"TaskScope appScope"};
};

/// The values of the build that the data module's builders pass on.
struct DataSettings {
    /// The backend that serves the session's keys; the key fetch exists only when it is set up.
    data::FirebaseConfig backend;
    /// Where the backend's services answer (the real hosts unless a test points them elsewhere).
    data::FirebaseEndpoints backendEndpoints;
    /// The build's own service keys, empty unless the build was configured with them.
    domain::ApiKeys builtInKeys;
    /// Whether the settings let the user choose the recognition provider.
    bool canChooseRecognition = false;

    /// The values of BuildKonfig.
    [[nodiscard]] static DataSettings ofBuild();
};

/// Binds the builders of the data layer's classes that exist in this build: the settings store
/// over the settings file, the settings, lot, waiting-scan and refresh-log stores over it; the
/// collection's database, the photo folder and the scan photos, the scan and owned repositories
/// over them (the system's clock and time zone), the backup repository over the database and the
/// photo folder, the export folder; the crash reporter (the one BridgedCrashReporter); the HTTP
/// client, the network watch, the session's service keys (with the backend's key fetch, and its
/// session in the settings store, only when `settings` name a backend, and the build's own keys);
/// the eBay token, search and barcode titles, the price guide, the pricing repository; the model
/// clients and the remote recognizers (their keys from `apiKeys` and their models from
/// `settings`), the on-device readers of text and barcodes, the on-device model holder (without
/// an engine) and its status, the normaliser of recognition and the recognition chain over them;
/// the game catalog (its reader over the file beside the executable, and the repository, which asks
/// the settings for the market at each query), the platform vocabulary of the catalog's tables; and
/// the application scope. Key providers ask the key repository on every use, market functions the
/// settings.
void bindDataModule(DataModule& module, DataSettings settings = DataSettings::ofBuild());

}  // namespace cartavo::di
