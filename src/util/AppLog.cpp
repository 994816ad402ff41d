#include "util/AppLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "BuildKonfig.h"
#include "util/text/SecretRedaction.h"

namespace cartavo::util {
namespace {

struct CaptureState {
    std::atomic<bool> active{false};
    std::atomic<bool> enabled{false};
    std::mutex mutex;
    std::vector<std::string> lines;
};

CaptureState& capture() {
    static CaptureState state;
    return state;
}

}  // namespace

bool AppLog::enabled() noexcept {
    static const bool fromBuild = BuildKonfig::DEBUG_LOGGING;
    auto& c = capture();
    if (c.active.load(std::memory_order_acquire)) return c.enabled.load(std::memory_order_relaxed);
    return fromBuild;
}

void AppLog::write(std::string_view tag, std::string_view message) {
    if (!enabled()) return;
    std::string line;
    line.reserve(tag.size() + message.size() + 4);
    line += '[';
    line += tag;
    line += "] ";
    // Lines quote answers and failure texts, which may echo a key in an address.
    line += redactSecrets(message);
    auto& c = capture();
    if (c.active.load(std::memory_order_acquire)) {
        std::lock_guard lock(c.mutex);
        c.lines.push_back(std::move(line));
        return;
    }
    line += '\n';
    // One write call a line, so lines of different threads do not interleave mid-line.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

AppLog::Capture::Capture(bool enabled) {
    auto& c = capture();
    {
        std::lock_guard lock(c.mutex);
        c.lines.clear();
    }
    c.enabled.store(enabled, std::memory_order_relaxed);
    c.active.store(true, std::memory_order_release);
}

AppLog::Capture::~Capture() {
    capture().active.store(false, std::memory_order_release);
}

std::vector<std::string> AppLog::Capture::lines() const {
    auto& c = capture();
    std::lock_guard lock(c.mutex);
    return c.lines;
}

}  // namespace cartavo::util
