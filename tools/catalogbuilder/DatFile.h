#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cartavo::tools {

/// A failure to read a release list: the file, the line and what is wrong.
class DatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One entry of a clrmamepro DAT file: `key value` (a quoted or bare value) or `key ( ... )`
/// (a block of entries).
struct DatEntry {
    std::string key;
    std::string value;
    std::vector<DatEntry> children;
    bool block = false;

    /// The value of the first child entry named `key` that is not a block.
    [[nodiscard]] std::optional<std::string> field(std::string_view key) const;
    /// The child blocks named `key`, in order.
    [[nodiscard]] std::vector<const DatEntry*> blocks(std::string_view key) const;
};

/// The top-level blocks of a DAT text ("clrmamepro ( ... )", "game ( ... )", ...). Quoted values
/// run to the next double quote. Throws DatError for unbalanced parentheses, an unterminated
/// quote or a value where a key belongs; `origin` names the text in the message.
[[nodiscard]] std::vector<DatEntry> parseDat(std::string_view text, std::string_view origin);

/// The whole text of a file, plain or gzip-compressed. Throws DatError when it cannot be read.
[[nodiscard]] std::string readListFile(const std::filesystem::path& file);

/// `folder/name` when it exists, else `folder/name.gz` when that exists, else none.
[[nodiscard]] std::optional<std::filesystem::path> findListFile(const std::filesystem::path& folder,
                                                                std::string_view name);

}  // namespace cartavo::tools
