#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cartavo::data {

/// The host's side of crash reporting: the core records fatal errors and switches collection
/// through it. The host implements it over its crash recorder and hands one to `installFirebase`
/// at launch, only when crash reporting is configured.
///
/// Threads: both calls may come from any thread; `recordFatalException` comes from the
/// uncaught-error hook on the thread where the error escaped, while the process is about to end,
/// so it must not wait for other threads or take locks they may hold.
class FirebaseBridge {
public:
    virtual ~FirebaseBridge() = default;

    /// Records one fatal error, unless collection is off. `stackAddresses` are the return
    /// addresses of the failing thread's stack, innermost first.
    virtual void recordFatalException(const std::string& name, const std::string& reason,
                                      const std::vector<int64_t>& stackAddresses) = 0;
    /// Switches collection on or off; off also discards the records not yet sent.
    virtual void setCollectionEnabled(bool enabled) = 0;
};

}  // namespace cartavo::data
