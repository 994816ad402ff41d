#pragma once

#include <filesystem>
#include <optional>

namespace cartavo::data {

/// The game catalog that ships with the app: `catalog/catalog.sqlite` in the folder of the
/// running executable.
struct ShippedCatalog {
    /// The folder below the executable's folder, and the file in it.
    static constexpr const char* FOLDER = "catalog";
    static constexpr const char* FILE_NAME = "catalog.sqlite";

    /// The catalog file beside the running executable, none when it is not there (or the
    /// executable cannot be found). Reads the file system; any thread; never throws but
    /// std::bad_alloc.
    [[nodiscard]] static std::optional<std::filesystem::path> file();

    /// The catalog file in `executableFolder`, none when it is not a regular file there.
    [[nodiscard]] static std::optional<std::filesystem::path> in(
        const std::filesystem::path& executableFolder);
};

}  // namespace cartavo::data
