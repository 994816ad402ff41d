#pragma once

#include "util/concurrent/Flow.h"

namespace cartavo::data {

/// Whether the device has a usable network path. The platform layer implements it; tests hand
/// the code under test a stream of their own instead (a StateValue<bool>'s flow, say).
class NetworkMonitor {
public:
    virtual ~NetworkMonitor() = default;

    /// A new cold stream: each collection watches the network on its own, emits the current
    /// state when it is known and then each change (never the same value twice in a row), and
    /// runs until its collector stops. It never fails: where the network cannot be watched it
    /// emits true once, so that nothing waits for a network that may well be there.
    [[nodiscard]] virtual util::Flow<bool> networkAvailability() const = 0;
};

}  // namespace cartavo::data
