#pragma once

#include <filesystem>

namespace cartavo::testing {

/// A fresh, private folder for one test's database files, removed with everything in it when
/// the object goes. Its name is made unique by mkdtemp, so tests may run in parallel.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace cartavo::testing
