#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cartavo::testing {

/// The rows of a Markdown table kept beside the tests (tables/<name>), each as its trimmed
/// cells; the header row and the separator row are left out. Throws std::runtime_error when the
/// file cannot be read.
[[nodiscard]] std::vector<std::vector<std::string>> readReferenceTable(const std::string& name);

/// A cell split at ", " ("nes, famicom" gives "nes" and "famicom"), each piece without the
/// double quotes around it.
[[nodiscard]] std::vector<std::string> listCell(const std::string& cell);

}  // namespace cartavo::testing
