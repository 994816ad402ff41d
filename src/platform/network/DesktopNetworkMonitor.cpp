#include "platform/network/DesktopNetworkMonitor.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/network/RouteTable.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/OutsideCall.h"
#include "util/concurrent/Signal.h"

namespace cartavo::platform {
namespace {

constexpr std::string_view TAG = "NetworkMonitor";

class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    [[nodiscard]] int get() const noexcept { return fd_; }
    [[nodiscard]] bool valid() const noexcept { return fd_ >= 0; }

private:
    int fd_;
};

class NetlinkUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Descriptor openNetlink(uint32_t groups) {
    Descriptor socket(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (!socket.valid()) throw NetlinkUnavailable(std::string("socket: ") + std::strerror(errno));
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = groups;
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        throw NetlinkUnavailable(std::string("bind: ") + std::strerror(errno));
    }
    return socket;
}

// Reads every route of the kernel's tables on a socket of its own, so that no change
// notification mixes with the answer.
bool readDefaultRoute() {
    Descriptor socket = openNetlink(0);
    struct {
        nlmsghdr header;
        rtmsg route;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.route.rtm_family = AF_UNSPEC;
    if (::send(socket.get(), &request, request.header.nlmsg_len, 0) < 0) {
        throw NetlinkUnavailable(std::string("send: ") + std::strerror(errno));
    }
    std::vector<RouteEntry> routes;
    alignas(nlmsghdr) std::array<std::byte, 32768> buffer{};
    while (true) {
        const ssize_t received = ::recv(socket.get(), buffer.data(), buffer.size(), 0);
        if (received < 0) {
            if (errno == EINTR) continue;
            throw NetlinkUnavailable(std::string("recv: ") + std::strerror(errno));
        }
        const std::span<const std::byte> messages(buffer.data(), static_cast<size_t>(received));
        const std::vector<RouteEntry> part = parseRoutes(messages);
        routes.insert(routes.end(), part.begin(), part.end());
        // The dump ends with NLMSG_DONE (or an error) in the last datagram.
        bool done = received == 0;
        for (size_t offset = 0; offset + sizeof(nlmsghdr) <= messages.size();) {
            nlmsghdr header{};
            std::memcpy(&header, messages.data() + offset, sizeof(header));
            if (header.nlmsg_type == NLMSG_DONE || header.nlmsg_type == NLMSG_ERROR) done = true;
            if (header.nlmsg_len < sizeof(nlmsghdr)) break;
            offset += NLMSG_ALIGN(header.nlmsg_len);
        }
        if (done) return hasUsableDefaultRoute(routes);
    }
}

// Blocks until the watch socket has news (true) or the task is cancelled (Cancelled).
void awaitChange(const Descriptor& watch, const Descriptor& wake) {
    std::array<pollfd, 2> fds{pollfd{watch.get(), POLLIN, 0}, pollfd{wake.get(), POLLIN, 0}};
    while (true) {
        const int ready = ::poll(fds.data(), fds.size(), -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) throw NetlinkUnavailable(std::string("poll: ") + std::strerror(errno));
        if (fds[1].revents != 0) throw util::Cancelled();
        if (fds[0].revents != 0) return;
    }
}

// Empties the watch socket: the news only says that the tables must be read again.
void drain(const Descriptor& watch) {
    alignas(nlmsghdr) std::array<std::byte, 8192> buffer{};
    while (true) {
        const ssize_t received = ::recv(watch.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
        // ENOBUFS: notifications were lost; reading the tables again covers them.
        if (received > 0 || (received < 0 && (errno == ENOBUFS || errno == EINTR))) continue;
        return;
    }
}

void watchRoutes(const util::Emitter<bool>& out, std::optional<bool>& last) {
    // Subscribed before the first reading, so that no change can slip in between.
    const Descriptor watch = openNetlink(RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE | RTMGRP_LINK
                                         | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR);
    const Descriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake.valid()) throw NetlinkUnavailable(std::string("eventfd: ") + std::strerror(errno));
    const auto wakeUp = [&wake] {
        const uint64_t one = 1;
        (void)!::write(wake.get(), &one, sizeof(one));
    };
    while (true) {
        const bool online = readDefaultRoute();
        if (last != online) {
            last = online;
            out.emit(online);
        }
        util::callOutside([&] { awaitChange(watch, wake); }, wakeUp);
        drain(watch);
    }
}

}  // namespace

util::Flow<bool> DesktopNetworkMonitor::networkAvailability() const {
    return util::Flow<bool>([](const util::Emitter<bool>& out) {
        std::optional<bool> last;
        try {
            watchRoutes(out, last);
        } catch (const NetlinkUnavailable& failure) {
            util::AppLog::log(TAG, [&] {
                return std::string("cannot watch the network, taking it as reachable: ")
                       + failure.what();
            });
        }
        // Without a watch, say "reachable" and wait for the end of the collection.
        if (last != true) out.emit(true);
        util::Signal never;
        never.wait();
    });
}

}  // namespace cartavo::platform
