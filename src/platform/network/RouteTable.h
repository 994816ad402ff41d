#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cartavo::platform {

/// One route of the kernel's routing tables, as far as the network watch needs it.
struct RouteEntry {
    int family = 0;
    /// Prefix length of the destination: 0 for a default route.
    int destinationLength = 0;
    uint32_t table = 0;
    /// RTN_UNICAST for a route that carries traffic; unreachable, blackhole and the like do not.
    int type = 0;
    /// RTNH_F_* of the route; for a route of several next hops, 0 when one of them is usable
    /// and RTNH_F_DEAD when none is.
    uint32_t flags = 0;

    bool operator==(const RouteEntry&) const = default;
};

/// The routes of a run of rtnetlink messages (the answer to a route dump, say): every
/// RTM_NEWROUTE up to NLMSG_DONE, a failure message or the end. A truncated or malformed message
/// ends the reading; nothing is read past the buffer.
[[nodiscard]] std::vector<RouteEntry> parseRoutes(std::span<const std::byte> messages);

/// A default route (IPv4 or IPv6, any table but the local one) that carries traffic over a link
/// that is up: the sign of a usable network path.
[[nodiscard]] bool isUsableDefaultRoute(const RouteEntry& route) noexcept;

[[nodiscard]] bool hasUsableDefaultRoute(const std::vector<RouteEntry>& routes) noexcept;

}  // namespace cartavo::platform
