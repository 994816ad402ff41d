#pragma once

#include <filesystem>

namespace cartavo::testing {

/// A new empty folder of its own (mode 0700) under the system's temporary folder, removed with
/// everything in it when the object goes. Throws std::runtime_error when it cannot be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace cartavo::testing
