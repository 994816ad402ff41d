#include "di/DataModule.h"

#include "data/crash/BridgedCrashReporter.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::di {

void bindDataModule(DataModule& module) {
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
