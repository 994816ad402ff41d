#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cartavo::domain {

/// The pieces of `text` between runs of characters other than a-z and 0-9, empty pieces dropped:
/// the match keys of console and region names are built from them. Bytes of multi-byte UTF-8
/// characters are all outside that set, so accented letters separate words as well.
[[nodiscard]] std::vector<std::string_view> asciiWords(std::string_view text);

/// The words of the lower-cased text joined by single blanks ("Sega-Genesis " gives
/// "sega genesis").
[[nodiscard]] std::string asciiWordKey(std::string_view text);

}  // namespace cartavo::domain
