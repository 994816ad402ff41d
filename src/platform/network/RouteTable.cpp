#include "platform/network/RouteTable.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace cartavo::platform {
namespace {

// Copies a structure out of the buffer, so that no read depends on the buffer's alignment.
template <class T>
bool readAt(std::span<const std::byte> bytes, size_t offset, T& out) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

constexpr size_t align(size_t length) {
    return (length + NLMSG_ALIGNTO - 1) & ~static_cast<size_t>(NLMSG_ALIGNTO - 1);
}

constexpr uint32_t UNUSABLE = RTNH_F_DEAD | RTNH_F_LINKDOWN;

// The flags of a multipath route: 0 when some next hop is usable, else RTNH_F_DEAD.
uint32_t multipathFlags(std::span<const std::byte> hops) {
    size_t offset = 0;
    bool any = false;
    rtnexthop hop{};
    while (readAt(hops, offset, hop) && hop.rtnh_len >= sizeof(rtnexthop)) {
        if ((hop.rtnh_flags & UNUSABLE) == 0) return 0;
        any = true;
        offset += align(hop.rtnh_len);
    }
    return any ? RTNH_F_DEAD : 0;
}

RouteEntry routeOf(std::span<const std::byte> payload, const rtmsg& header) {
    RouteEntry route{.family = header.rtm_family,
                     .destinationLength = header.rtm_dst_len,
                     .table = header.rtm_table,
                     .type = header.rtm_type,
                     .flags = header.rtm_flags};
    size_t offset = align(sizeof(rtmsg));
    rtattr attribute{};
    while (readAt(payload, offset, attribute) && attribute.rta_len >= sizeof(rtattr)
           && attribute.rta_len <= payload.size() - offset) {
        const auto value =
            payload.subspan(offset + RTA_LENGTH(0), attribute.rta_len - RTA_LENGTH(0));
        if (attribute.rta_type == RTA_TABLE) {
            uint32_t table = 0;
            if (readAt(value, 0, table)) route.table = table;
        } else if (attribute.rta_type == RTA_MULTIPATH) {
            route.flags |= multipathFlags(value);
        }
        offset += RTA_ALIGN(attribute.rta_len);
    }
    return route;
}

}  // namespace

std::vector<RouteEntry> parseRoutes(std::span<const std::byte> messages) {
    std::vector<RouteEntry> routes;
    size_t offset = 0;
    nlmsghdr header{};
    while (readAt(messages, offset, header) && header.nlmsg_len >= sizeof(nlmsghdr)
           && header.nlmsg_len <= messages.size() - offset) {
        if (header.nlmsg_type == NLMSG_DONE || header.nlmsg_type == NLMSG_ERROR) break;
        if (header.nlmsg_type == RTM_NEWROUTE) {
            const auto payload =
                messages.subspan(offset + NLMSG_HDRLEN, header.nlmsg_len - NLMSG_HDRLEN);
            rtmsg route{};
            if (readAt(payload, 0, route)) routes.push_back(routeOf(payload, route));
        }
        offset += align(header.nlmsg_len);
    }
    return routes;
}

bool isUsableDefaultRoute(const RouteEntry& route) noexcept {
    return (route.family == AF_INET || route.family == AF_INET6) && route.destinationLength == 0
           && route.type == RTN_UNICAST && route.table != RT_TABLE_LOCAL
           && (route.flags & UNUSABLE) == 0;
}

bool hasUsableDefaultRoute(const std::vector<RouteEntry>& routes) noexcept {
    return std::any_of(routes.begin(), routes.end(), isUsableDefaultRoute);
}

}  // namespace cartavo::platform
