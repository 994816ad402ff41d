#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cartavo::platform {

/// The desktop's crash recorder: fatal errors become records appended to one local file, readable
/// by its owner only. Nothing is uploaded. It exists only when its configuration file is present
/// (`configure`); collection starts on and follows `setCollectionEnabled`.
///
/// Threads: every member may be called from any thread. `record` is called while the process is
/// failing: it takes no lock, and writes each record with one unbuffered append.
class LocalCrashLog {
public:
    /// One frame of a recorded stack: a return address.
    struct Frame {
        int64_t address;
    };
    /// A fatal error as recorded: the error type's name, its message and the failing stack.
    struct ExceptionModel {
        std::string name;
        std::string reason;
        std::vector<Frame> stackTrace;
    };

    /// The configuration file that enables crash recording, in the folder of the installed
    /// application (beside the executable).
    static constexpr const char* CONFIGURATION_FILE = "crash-reporting.conf";

    /// The recorder when `configuration` exists (its content is not read), writing its records to
    /// `reports`; none otherwise. Never fails.
    [[nodiscard]] static std::optional<LocalCrashLog> configure(
        const std::filesystem::path& configuration, std::filesystem::path reports);

    explicit LocalCrashLog(std::filesystem::path reports);
    LocalCrashLog(LocalCrashLog&& other) noexcept;

    [[nodiscard]] bool isCollectionEnabled() const noexcept;
    void setCollectionEnabled(bool enabled) noexcept;
    /// Removes the records written so far, which on a phone would not have been sent yet.
    void deleteUnsentReports() noexcept;
    /// Appends one record of `model`, with the time and `platformName`. Failures to write are
    /// ignored: there is nobody left to tell.
    void record(const ExceptionModel& model, const std::string& platformName) const noexcept;

    [[nodiscard]] const std::filesystem::path& reportsFile() const noexcept { return reports_; }

private:
    std::filesystem::path reports_;
    std::atomic<bool> collectionEnabled_{true};
};

}  // namespace cartavo::platform
