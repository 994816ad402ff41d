#include "platform/crash/HostFirebaseBridge.h"

#include "platform/device/DesktopPlatform.h"

namespace cartavo::platform {

HostFirebaseBridge::HostFirebaseBridge(std::shared_ptr<LocalCrashLog> log)
    : log_(std::move(log)), platformName_(getPlatform().name()) {}

void HostFirebaseBridge::recordFatalException(const std::string& name, const std::string& reason,
                                              const std::vector<int64_t>& stackAddresses) {
    if (!log_->isCollectionEnabled()) return;
    LocalCrashLog::ExceptionModel model{.name = name, .reason = reason, .stackTrace = {}};
    model.stackTrace.reserve(stackAddresses.size());
    for (const int64_t address : stackAddresses) model.stackTrace.push_back({address});
    log_->record(model, platformName_);
}

void HostFirebaseBridge::setCollectionEnabled(bool enabled) {
    log_->setCollectionEnabled(enabled);
    if (!enabled) log_->deleteUnsentReports();
}

}  // namespace cartavo::platform
