#include "platform/crash/LocalCrashLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace cartavo::platform {

std::optional<LocalCrashLog> LocalCrashLog::configure(const std::filesystem::path& configuration,
                                                      std::filesystem::path reports) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(configuration, error)) return std::nullopt;
    return std::optional<LocalCrashLog>(std::in_place, std::move(reports));
}

LocalCrashLog::LocalCrashLog(std::filesystem::path reports) : reports_(std::move(reports)) {}

LocalCrashLog::LocalCrashLog(LocalCrashLog&& other) noexcept
    : reports_(std::move(other.reports_)), collectionEnabled_(other.collectionEnabled_.load()) {}

bool LocalCrashLog::isCollectionEnabled() const noexcept {
    return collectionEnabled_.load(std::memory_order_acquire);
}

void LocalCrashLog::setCollectionEnabled(bool enabled) noexcept {
    collectionEnabled_.store(enabled, std::memory_order_release);
}

void LocalCrashLog::deleteUnsentReports() noexcept {
    std::error_code ignored;
    std::filesystem::remove(reports_, ignored);
}

void LocalCrashLog::record(const ExceptionModel& model,
                           const std::string& platformName) const noexcept {
    try {
        std::string text = "fatal: " + model.name + "\nreason: " + model.reason + "\n";
        char line[64];
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        if (gmtime_r(&now, &utc) != nullptr
            && std::strftime(line, sizeof line, "time: %Y-%m-%dT%H:%M:%SZ\n", &utc) > 0) {
            text += line;
        }
        text += "platform: " + platformName + "\nframes:";
        for (const Frame& frame : model.stackTrace) {
            std::snprintf(line, sizeof line, " 0x%" PRIx64, static_cast<uint64_t>(frame.address));
            text += line;
        }
        text += "\n\n";

        const int fd = ::open(reports_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        ::close(fd);
    } catch (const std::exception&) {
        // Out of memory while the process fails: the record is lost.
    }
}

}  // namespace cartavo::platform
