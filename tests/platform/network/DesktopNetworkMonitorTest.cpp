// The default-route watch on this machine, and in a network namespace of the test's own where
// the test adds and removes the default route itself.

#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/network/DesktopNetworkMonitor.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::platform {
namespace {

using namespace std::chrono_literals;

// Collects the stream on a thread of its own (made now, so it lives in the calling thread's
// network namespace) until destroyed.
class Watch {
public:
    explicit Watch(const util::Flow<bool>& flow)
        : thread_([this, flow] {
              util::StopTokenScope bind(stop_.get_token());
              try {
                  flow.collect([this](bool online) {
                      {
                          std::lock_guard lock(mutex_);
                          values_.push_back(online);
                      }
                      changed_.notify_all();
                  });
              } catch (const util::Cancelled&) {
                  std::lock_guard lock(mutex_);
                  cancelled_ = true;
              }
          }) {}
    ~Watch() { stop(); }

    // The next value, or none after `limit`.
    std::optional<bool> next(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, limit, [&] { return !values_.empty(); })) return std::nullopt;
        const bool value = values_.front();
        values_.pop_front();
        return value;
    }
    void stop() {
        stop_.request_stop();
        if (thread_.joinable()) thread_.join();
    }
    bool cancelled() {
        std::lock_guard lock(mutex_);
        return cancelled_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<bool> values_;
    bool cancelled_ = false;
    std::stop_source stop_;
    std::thread thread_;
};

// Whether /proc/net/route lists an IPv4 default route that is up.
bool procListsIpv4Default() {
    std::ifstream table("/proc/net/route");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        fields >> iface >> destination >> gateway >> flags;
        if (destination == "00000000" && (std::stoul(flags, nullptr, 16) & 0x1) != 0) return true;
    }
    return false;
}

// Sends one rtnetlink request and fails unless the kernel acknowledges it.
void request(nlmsghdr& header) {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) throw std::runtime_error("netlink socket");
    header.nlmsg_flags |= NLM_F_REQUEST | NLM_F_ACK;
    const bool sent = ::send(fd, &header, header.nlmsg_len, 0) >= 0;
    alignas(nlmsghdr) char answer[4096];
    const ssize_t received = sent ? ::recv(fd, answer, sizeof(answer), 0) : -1;
    ::close(fd);
    nlmsghdr reply{};
    nlmsgerr error{};
    if (received < static_cast<ssize_t>(NLMSG_LENGTH(sizeof(nlmsgerr)))) {
        throw std::runtime_error("no netlink answer");
    }
    std::memcpy(&reply, answer, sizeof(reply));
    std::memcpy(&error, answer + NLMSG_HDRLEN, sizeof(error));
    if (reply.nlmsg_type != NLMSG_ERROR || error.error != 0) {
        throw std::runtime_error(std::string("netlink request refused: ")
                                 + std::strerror(-error.error));
    }
}

void setLinkUp(unsigned index) {
    struct {
        nlmsghdr header;
        ifinfomsg link;
    } message{};
    message.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifinfomsg));
    message.header.nlmsg_type = RTM_NEWLINK;
    message.link.ifi_family = AF_UNSPEC;
    message.link.ifi_index = static_cast<int>(index);
    message.link.ifi_flags = IFF_UP;
    message.link.ifi_change = IFF_UP;
    request(message.header);
}

void changeDefaultRoute(bool add, unsigned index) {
    struct {
        nlmsghdr header;
        rtmsg route;
        rtattr oifHeader;
        uint32_t oif;
    } message{};
    message.header.nlmsg_len = sizeof(message);
    message.header.nlmsg_type = add ? RTM_NEWROUTE : RTM_DELROUTE;
    message.header.nlmsg_flags = add ? (NLM_F_CREATE | NLM_F_EXCL) : 0;
    message.route.rtm_family = AF_INET;
    message.route.rtm_table = RT_TABLE_MAIN;
    message.route.rtm_protocol = RTPROT_BOOT;
    message.route.rtm_scope = RT_SCOPE_LINK;
    message.route.rtm_type = RTN_UNICAST;
    message.oifHeader.rta_type = RTA_OIF;
    message.oifHeader.rta_len = RTA_LENGTH(sizeof(uint32_t));
    message.oif = index;
    request(message.header);
}

TEST(DesktopNetworkMonitorTest, EmitsTheCurrentStateAndEndsWithItsCollector) {
    DesktopNetworkMonitor monitor;
    Watch watch(monitor.networkAvailability());
    const std::optional<bool> first = watch.next(5s);
    ASSERT_TRUE(first.has_value());
    if (procListsIpv4Default()) {
        EXPECT_TRUE(*first);
    }
    EXPECT_EQ(watch.next(200ms), std::nullopt) << "nothing changed, so nothing more";
    watch.stop();  // returns only once the producer has left its wait
    EXPECT_TRUE(watch.cancelled());
}

TEST(DesktopNetworkMonitorTest, FollowsTheDefaultRouteOfItsNetworkNamespace) {
    // A namespace of our own: as root directly, else with a user namespace, which only a process
    // of one thread may make (ctest runs each test in a process of its own).
    if (::unshare(CLONE_NEWNET) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
        GTEST_SKIP() << "no network namespace of our own here: " << std::strerror(errno);
    }
    const unsigned loopback = if_nametoindex("lo");
    ASSERT_NE(loopback, 0u);

    DesktopNetworkMonitor monitor;
    Watch watch(monitor.networkAvailability());
    EXPECT_EQ(watch.next(5s), false);  // a new namespace has only its loopback, down

    setLinkUp(loopback);
    EXPECT_EQ(watch.next(200ms), std::nullopt) << "a link coming up is no default route";
    changeDefaultRoute(true, loopback);
    EXPECT_EQ(watch.next(5s), true);
    changeDefaultRoute(false, loopback);
    EXPECT_EQ(watch.next(5s), false);
}

}  // namespace
}  // namespace cartavo::platform
