#pragma once

#include <filesystem>
#include <string>

namespace cartavo::testing {

/// The whole content of a file, to compare a file before and after an operation byte for byte.
/// Throws std::runtime_error when it cannot be read.
[[nodiscard]] std::string fileBytes(const std::filesystem::path& file);

/// Writes `bytes` as the whole content of `file`.
void writeFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace cartavo::testing
