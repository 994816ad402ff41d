#pragma once

#include "data/network/NetworkMonitor.h"

namespace cartavo::platform {

/// Network availability on Linux: true while the kernel has a usable default route (IPv4 or
/// IPv6), watched over rtnetlink. Each collection opens its own netlink socket subscribed to
/// route and link changes, reads the routing tables at once and again after each change, and
/// closes the socket when its collector stops.
///
/// Threads: the stream's producer blocks the collecting thread in poll() between changes, so
/// collect it on Dispatchers::io() (a subscription does). Cancelling the collecting task ends it
/// at once with util::Cancelled. When netlink is not available (a sandbox), it emits true once
/// and then only waits for its cancellation.
class DesktopNetworkMonitor final : public data::NetworkMonitor {
public:
    [[nodiscard]] util::Flow<bool> networkAvailability() const override;
};

}  // namespace cartavo::platform
