#pragma once

#include "data/image/ImageFileStore.h"
#include "data/image/ScanPhotoStore.h"
#include "data/recognition/OnDeviceModel.h"
#include "data/recognition/barcode/BarcodeReader.h"
#include "data/recognition/ocr/TextRecognizer.h"
#include "data/scannedgame/local/AppDatabase.h"
#include "data/scannedgame/local/LegacyPlatforms.h"
#include "data/settings/KeyValueStore.h"
#include "di/Single.h"
#include "domain/repository/ApiKeyRepository.h"
#include "domain/repository/BackupRepository.h"
#include "domain/repository/CrashReporter.h"
#include "domain/repository/ExportFolder.h"
#include "domain/repository/GameCatalogRepository.h"
#include "domain/repository/LotRepository.h"
#include "domain/repository/OnDeviceModelStatus.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/ScannedGameRepository.h"
#include "domain/repository/SettingsRepository.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::di {

/// The data layer's objects, one each for the process, found under the interface they implement.
/// Loading the module builds nothing: each is built on its first request (Single). The builders
/// come from `bindDataModule`; tests bind fakes instead.
struct DataModule {
    /// The one settings store (the settings file in the data folder), shared by the settings,
    /// lot, waiting-scan and refresh-log stores and the backend session. First, so that it
    /// outlives everything built over it.
    Single<data::KeyValueStore> settingsStore{"KeyValueStore"};
    Single<domain::SettingsRepository> settings{"SettingsRepository"};
    Single<domain::CrashReporter> crashReporter{"CrashReporter"};
    Single<domain::LotRepository> lots{"LotRepository"};
    /// The platform vocabulary of the game identification: platform names to catalog keys and
    /// IGDB platform numbers to consoles. The database needs it to bring legacy owned games over,
    /// the owned items for their platform keys. Bound with the catalog's tables; until then the
    /// database is not built rather than migrated without them.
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
    Single<domain::ApiKeyRepository> apiKeys{"ApiKeyRepository"};
    Single<domain::GameCatalogRepository> catalog{"GameCatalogRepository"};
    Single<data::TextRecognizer> textRecognizer{"TextRecognizer"};
    Single<data::BarcodeReader> barcodeReader{"BarcodeReader"};
    /// The holder of the on-device model engine: empty on the desktop.
    Single<data::OnDeviceModel> onDeviceModel{"OnDeviceModel"};
    /// The engine's status, or the one that always answers NONE without an engine.
    Single<domain::OnDeviceModelStatus> onDeviceModelStatus{"OnDeviceModelStatus"};
    /// The application-wide scope ("appScope"): a supervisor on the background pool, so that one
    /// failed task cancels neither the scope nor the others. Ends (cancels and waits for its
    /// tasks) when the module is destroyed.
    Single<util::TaskScope> appScope{"TaskScope appScope"};
};

/// Binds the builders of the data layer's classes that exist in this build: the settings store
/// over the settings file, the settings and lot repositories over it, the collection's database,
/// the photo folder and the scan photos, the scan and owned repositories over them (the system's
/// clock and time zone), the crash reporter (the one BridgedCrashReporter), the on-device readers
/// of text and barcodes, the on-device model holder (without an engine) and its status, the
/// backup repository over the database and the photo folder, the export folder, and the
/// application scope. The platform vocabulary is left to the game identification.
void bindDataModule(DataModule& module);

}  // namespace cartavo::di
