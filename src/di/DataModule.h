#pragma once

#include "data/catalog/CatalogDataSource.h"
#include "data/scannedgame/local/LegacyPlatforms.h"
#include "di/Single.h"
#include "domain/repository/ApiKeyRepository.h"
#include "domain/repository/CrashReporter.h"
#include "domain/repository/GameCatalogRepository.h"
#include "domain/repository/LotRepository.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/SettingsRepository.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::di {

/// The data layer's objects, one each for the process, found under the interface they implement.
/// Loading the module builds nothing: each is built on its first request (Single). The builders
/// come from `bindDataModule`; tests bind fakes instead.
struct DataModule {
    Single<domain::SettingsRepository> settings{"SettingsRepository"};
    Single<domain::CrashReporter> crashReporter{"CrashReporter"};
    Single<domain::LotRepository> lots{"LotRepository"};
    Single<domain::OwnedRepository> owned{"OwnedRepository"};
    Single<domain::ApiKeyRepository> apiKeys{"ApiKeyRepository"};
    /// The one reader of the game catalog shipped beside the executable; declared before the
    /// repository over it, so that it outlives it.
    Single<data::CatalogDataSource> catalogDataSource{"CatalogDataSource"};
    Single<domain::GameCatalogRepository> catalog{"GameCatalogRepository"};
    /// The platform names that migrating legacy owned games needs, for the collection database.
    Single<const data::LegacyPlatforms> legacyPlatforms{"LegacyPlatforms"};
    /// The application-wide scope ("appScope"): a supervisor on the background pool, so that one
    /// failed task cancels neither the scope nor the others. Ends (cancels and waits for its
    /// tasks) when the module is destroyed.
    Single<util::TaskScope> appScope{"TaskScope appScope"};
};

/// Binds the builders of the data layer's classes that exist in this build: the crash reporter
/// (the one BridgedCrashReporter), the application scope, the game catalog (its reader over the
/// file beside the executable, and the repository, which asks the settings for the market at
/// each query: the default market while no settings are bound) and the legacy platform tables.
void bindDataModule(DataModule& module);

}  // namespace cartavo::di
