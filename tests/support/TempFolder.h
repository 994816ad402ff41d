#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cartavo::testing {

/// A fresh folder of an unpredictable name in the system's temporary folder, private to the
/// user, removed with everything in it when the object goes. Throws std::runtime_error when it
/// cannot be made.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    /// `path() / name` as text.
    [[nodiscard]] std::string file(std::string_view name) const;

    /// Writes `bytes` to `name` below the folder, making missing folders; returns its path.
    std::string write(std::string_view name, const std::vector<uint8_t>& bytes) const;
    /// The whole content of a file (empty when missing).
    [[nodiscard]] static std::vector<uint8_t> read(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};

}  // namespace cartavo::testing
