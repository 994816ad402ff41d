#include "data/catalog/ShippedCatalog.h"

#include <system_error>

namespace cartavo::data {

std::optional<std::filesystem::path> ShippedCatalog::in(
    const std::filesystem::path& executableFolder) {
    std::filesystem::path file = executableFolder / FOLDER / FILE_NAME;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

std::optional<std::filesystem::path> ShippedCatalog::file() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return in(executable.parent_path());
}

}  // namespace cartavo::data
