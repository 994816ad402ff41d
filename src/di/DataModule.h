#pragma once

#include "data/recognition/OnDeviceModel.h"
#include "data/recognition/barcode/BarcodeReader.h"
#include "data/recognition/ocr/TextRecognizer.h"
#include "data/settings/KeyValueStore.h"
#include "di/Single.h"
#include "domain/repository/ApiKeyRepository.h"
#include "domain/repository/CrashReporter.h"
#include "domain/repository/GameCatalogRepository.h"
#include "domain/repository/LotRepository.h"
#include "domain/repository/OnDeviceModelStatus.h"
#include "domain/repository/OwnedRepository.h"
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
/// over the settings file, the settings and lot repositories over it, the crash reporter (the one
/// BridgedCrashReporter), the on-device readers of text and barcodes, the on-device model holder
/// (without an engine) and its status, and the application scope.
void bindDataModule(DataModule& module);

}  // namespace cartavo::di
