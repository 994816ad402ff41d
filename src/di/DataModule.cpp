#include "di/DataModule.h"

#include "data/catalog/CatalogLegacyPlatforms.h"
#include "data/catalog/GameCatalogRepositoryImpl.h"
#include "data/catalog/ShippedCatalog.h"
#include "data/crash/BridgedCrashReporter.h"
#include "domain/model/Enums.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::di {

void bindDataModule(DataModule& module) {
    module.crashReporter.bind([] {
        // The process's one reporter: not owned by the module.
        return std::shared_ptr<domain::CrashReporter>(&data::createCrashReporter(),
                                                      [](domain::CrashReporter*) {});
    });
    module.catalogDataSource.bind(
        [] { return std::make_shared<data::CatalogDataSource>(&data::ShippedCatalog::file); });
    module.catalog.bind([&module] {
        return std::make_shared<data::GameCatalogRepositoryImpl>(
            module.catalogDataSource.get(), [&module] {
                return module.settings.isBound() ? module.settings.get().currentMarket()
                                                 : domain::EnumTraits<domain::Market>::DEFAULT;
            });
    });
    module.legacyPlatforms.bind([] {
        // The process's one table: not owned by the module.
        return std::shared_ptr<const data::LegacyPlatforms>(
            &data::CatalogLegacyPlatforms::instance(), [](const data::LegacyPlatforms*) {});
    });
    module.appScope.bind([] {
        return std::make_shared<util::TaskScope>(
            util::TaskScope::supervisor(util::Dispatchers::background()));
    });
}

}  // namespace cartavo::di
