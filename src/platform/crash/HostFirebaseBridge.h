#pragma once

#include <memory>
#include <string>

#include "data/crash/FirebaseBridge.h"
#include "platform/crash/LocalCrashLog.h"

namespace cartavo::platform {

/// The host's side of the crash-report bridge over the local crash log: records only while
/// collection is on, and switching it off discards what was recorded. There is no analytics on
/// the desktop. Safe from any thread, as LocalCrashLog.
class HostFirebaseBridge final : public data::FirebaseBridge {
public:
    explicit HostFirebaseBridge(std::shared_ptr<LocalCrashLog> log);

    void recordFatalException(const std::string& name, const std::string& reason,
                              const std::vector<int64_t>& stackAddresses) override;
    void setCollectionEnabled(bool enabled) override;

private:
    std::shared_ptr<LocalCrashLog> log_;
    // Read once here, not while the process is failing.
    const std::string platformName_;
};

}  // namespace cartavo::platform
