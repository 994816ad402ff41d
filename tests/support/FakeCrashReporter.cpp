#include "support/FakeCrashReporter.h"

namespace cartavo::testing {

void FakeCrashReporter::setCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    switches_.push_back(enabled);
}

std::vector<bool> FakeCrashReporter::switches() const {
    std::lock_guard lock(mutex_);
    return switches_;
}

}  // namespace cartavo::testing
