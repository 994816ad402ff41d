#include "data/crash/BridgedCrashReporter.h"

#include "data/crash/FatalErrorHook.h"

namespace cartavo::data {

void BridgedCrashReporter::setCollectionEnabled(bool enabled) {
    if (FirebaseBridge* bridge = firebaseBridge()) bridge->setCollectionEnabled(enabled);
}

BridgedCrashReporter& createCrashReporter() {
    static BridgedCrashReporter reporter;
    return reporter;
}

}  // namespace cartavo::data
