// Reading route dumps: which routes count as a usable default route, and that a malformed
// buffer is read no further than it holds.

#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/network/RouteTable.h"

namespace cartavo::platform {
namespace {

// Writes rtnetlink messages the way the kernel lays them out.
class Messages {
public:
    Messages& route(int family, int destinationLength, int type, uint8_t table = RT_TABLE_MAIN,
                    uint32_t flags = 0, std::vector<std::vector<std::byte>> attributes = {}) {
        rtmsg header{};
        header.rtm_family = static_cast<uint8_t>(family);
        header.rtm_dst_len = static_cast<uint8_t>(destinationLength);
        header.rtm_table = table;
        header.rtm_type = static_cast<uint8_t>(type);
        header.rtm_flags = flags;
        std::vector<std::byte> payload = bytesOf(header);
        for (const auto& attribute : attributes)
            payload.insert(payload.end(), attribute.begin(), attribute.end());
        return message(RTM_NEWROUTE, payload);
    }
    Messages& done() { return message(NLMSG_DONE, bytesOf(int32_t{0})); }

    template <class T>
    static std::vector<std::byte> bytesOf(const T& value) {
        std::vector<std::byte> out(NLMSG_ALIGN(sizeof(T)));
        std::memcpy(out.data(), &value, sizeof(T));
        return out;
    }
    static std::vector<std::byte> attribute(uint16_t type, const std::vector<std::byte>& value) {
        rtattr header{};
        header.rta_type = type;
        header.rta_len = static_cast<uint16_t>(RTA_LENGTH(value.size()));
        std::vector<std::byte> out = bytesOf(header);
        out.insert(out.end(), value.begin(), value.end());
        out.resize(RTA_ALIGN(out.size()));
        return out;
    }
    static std::vector<std::byte> nextHops(const std::vector<uint8_t>& flags) {
        std::vector<std::byte> out;
        for (const uint8_t f : flags) {
            rtnexthop hop{};
            hop.rtnh_len = sizeof(rtnexthop);
            hop.rtnh_flags = f;
            const auto bytes = bytesOf(hop);
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        return out;
    }

    [[nodiscard]] const std::vector<std::byte>& bytes() const { return bytes_; }

private:
    Messages& message(uint16_t type, const std::vector<std::byte>& payload) {
        nlmsghdr header{};
        header.nlmsg_type = type;
        header.nlmsg_len = static_cast<uint32_t>(NLMSG_LENGTH(payload.size()));
        const auto head = bytesOf(header);
        bytes_.insert(bytes_.end(), head.begin(), head.end());
        bytes_.insert(bytes_.end(), payload.begin(), payload.end());
        bytes_.resize(NLMSG_ALIGN(bytes_.size()));
        return *this;
    }
    std::vector<std::byte> bytes_;
};

bool usable(const Messages& messages) {
    return hasUsableDefaultRoute(parseRoutes(messages.bytes()));
}

TEST(RouteTableTest, OnlyAUnicastDefaultRouteOverALiveLinkCounts) {
    struct Case {
        const char* name;
        Messages messages;
        bool usable;
    };
    const std::vector<Case> cases{
        {"IPv4 default", Messages().route(AF_INET, 0, RTN_UNICAST).done(), true},
        {"IPv6 default", Messages().route(AF_INET6, 0, RTN_UNICAST).done(), true},
        {"only a local network", Messages().route(AF_INET, 24, RTN_UNICAST).done(), false},
        {"unreachable default", Messages().route(AF_INET6, 0, RTN_UNREACHABLE).done(), false},
        {"link down",
         Messages().route(AF_INET, 0, RTN_UNICAST, RT_TABLE_MAIN, RTNH_F_LINKDOWN).done(), false},
        {"local table", Messages().route(AF_INET, 0, RTN_UNICAST, RT_TABLE_LOCAL).done(), false},
        // Tables above 255 travel in an attribute; a VPN's default route lives in one.
        {"table in attribute",
         Messages()
             .route(AF_INET, 0, RTN_UNICAST, RT_TABLE_COMPAT, 0,
                    {Messages::attribute(RTA_TABLE, Messages::bytesOf(uint32_t{51820}))})
             .done(),
         true},
        {"local table in attribute",
         Messages()
             .route(AF_INET, 0, RTN_UNICAST, RT_TABLE_COMPAT, 0,
                    {Messages::attribute(RTA_TABLE, Messages::bytesOf(uint32_t{RT_TABLE_LOCAL}))})
             .done(),
         false},
        {"multipath, one hop alive",
         Messages()
             .route(AF_INET, 0, RTN_UNICAST, RT_TABLE_MAIN, 0,
                    {Messages::attribute(RTA_MULTIPATH, Messages::nextHops({RTNH_F_DEAD, 0}))})
             .done(),
         true},
        {"multipath, all hops down",
         Messages()
             .route(AF_INET, 0, RTN_UNICAST, RT_TABLE_MAIN, 0,
                    {Messages::attribute(RTA_MULTIPATH,
                                         Messages::nextHops({RTNH_F_DEAD, RTNH_F_LINKDOWN}))})
             .done(),
         false},
        {"default after others",
         Messages()
             .route(AF_INET, 32, RTN_LOCAL)
             .route(AF_INET6, 64, RTN_UNICAST)
             .route(AF_INET, 0, RTN_UNICAST)
             .done(),
         true},
        {"nothing after done", Messages().done().route(AF_INET, 0, RTN_UNICAST), false},
        {"empty", Messages(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(usable(c.messages), c.usable) << c.name;
}

TEST(RouteTableTest, MalformedBuffersAreReadNoFurtherThanTheyHold) {
    const std::vector<std::byte> whole = Messages().route(AF_INET, 0, RTN_UNICAST).done().bytes();
    for (size_t length = 0; length < whole.size(); ++length) {
        std::vector<std::byte> cut(whole.begin(),
                                   whole.begin() + static_cast<std::ptrdiff_t>(length));
        (void)parseRoutes(cut);  // AddressSanitizer watches the reads
    }
    std::vector<std::byte> lying = whole;
    const uint32_t huge = 0xFFFF'FFF0;
    std::memcpy(lying.data(), &huge, sizeof(huge));  // nlmsg_len past the end
    EXPECT_TRUE(parseRoutes(lying).empty());
    std::vector<std::byte> tiny = whole;
    const uint32_t tooShort = 4;
    std::memcpy(tiny.data(), &tooShort, sizeof(tooShort));
    EXPECT_TRUE(parseRoutes(tiny).empty());
}

}  // namespace
}  // namespace cartavo::platform
