#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace cartavo::tools {

/// What one build wrote.
struct CatalogBuildReport {
    /// Rows per platform key, in manifest order.
    std::vector<std::pair<std::string, size_t>> rowsPerPlatform;
    size_t rows = 0;
    /// Rows of the word index.
    size_t words = 0;
};

/// Makes the game catalog file (see data::CatalogSchema) from a catalog source (see
/// CatalogSource): every release of every platform of the manifest, in manifest and list order,
/// its title keys made by data::CatalogTitleNormalizer, and the word index derived from them.
///
/// The file is written beside `output` under another name and takes its place only when it is
/// complete, readable by everyone and written by its owner; a failed build leaves whatever was
/// at `output` before. Errors: DatError for the source, db::SqliteException or
/// std::filesystem::filesystem_error for the output.
class CatalogBuilder {
public:
    static CatalogBuildReport build(const std::filesystem::path& sourceFolder,
                                    const std::filesystem::path& output);
};

}  // namespace cartavo::tools
