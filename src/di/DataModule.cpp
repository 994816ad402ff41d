#include "di/DataModule.h"

#include "BuildKonfig.h"
#include "data/crash/BridgedCrashReporter.h"
#include "data/lot/LotRepositoryImpl.h"
#include "data/settings/SettingsRepositoryImpl.h"
#include "platform/settings/QSettingsKeyValueStore.h"
#include "util/concurrent/Dispatchers.h"
#include "util/files/AppFolders.h"

namespace cartavo::di {

void bindDataModule(DataModule& module) {
    module.settingsStore.bind([] {
        return std::make_shared<platform::QSettingsKeyValueStore>(util::AppFolders::data());
    });
    module.settings.bind([&module] {
        return std::make_shared<data::SettingsRepositoryImpl>(module.settingsStore.get(),
                                                              BuildKonfig::CAN_CHOOSE_RECOGNITION);
    });
    module.lots.bind([&module] {
        return std::make_shared<data::LotRepositoryImpl>(module.settingsStore.get());
    });
    module.crashReporter.bind([] {
        // The process's one reporter: not owned by the module.
        return std::shared_ptr<domain::CrashReporter>(&data::createCrashReporter(),
                                                      [](domain::CrashReporter*) {});
    });
    module.appScope.bind([] {
        return std::make_shared<util::TaskScope>(
            util::TaskScope::supervisor(util::Dispatchers::background()));
    });
}

}  // namespace cartavo::di
