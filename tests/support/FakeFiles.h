#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "domain/repository/LocalFile.h"
#include "support/CallLog.h"

namespace cartavo::testing {

/// An in-memory file system for LocalFile: what a sink writes is in the file at once, so a test
/// sees a half-written file as it is. Hooks of `calls()` run at the start of "open", "sink",
/// "write" and "close"; one that throws makes the operation fail with its error message ("can't
/// read ", "can't create " or "couldn't write " and the path).
///
/// Thread contract: every member may be called from any thread; files made by `file` share the
/// system and must not outlive it.
class FakeFiles {
public:
    /// A handle on the file at `path`, which need not exist.
    [[nodiscard]] std::shared_ptr<domain::LocalFile> file(std::string path);

    [[nodiscard]] bool exists(const std::string& path) const;
    [[nodiscard]] std::optional<std::vector<uint8_t>> read(const std::string& path) const;
    void write(const std::string& path, const std::vector<uint8_t>& bytes);
    void write(const std::string& path, const std::string& text);
    [[nodiscard]] std::vector<std::string> paths() const;

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    friend class FakeLocalFile;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<uint8_t>> files_;
    CallLog calls_;
};

}  // namespace cartavo::testing
