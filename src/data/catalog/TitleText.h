#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cartavo::data {

// Character classes and splits that the catalog's title and name rules share.

/// White space as the title patterns' "\s" knows it: blank, tab, line feed, vertical tab, form
/// feed, carriage return.
[[nodiscard]] constexpr bool isPatternSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// A character of a title-key word: a to z or 0 to 9.
[[nodiscard]] constexpr bool isKeyChar(char32_t c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

[[nodiscard]] constexpr char lowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The text with its ASCII letters in lower case, as SQL's LIKE compares them.
[[nodiscard]] std::string lowerAscii(std::string_view text);

/// Whether the text holds a line terminator (line feed, carriage return, U+0085, U+2028,
/// U+2029), which the patterns' "." does not match.
[[nodiscard]] bool hasLineTerminator(std::string_view text) noexcept;

/// The pieces between the separators, empty ones included ("a--b" gives "a", "", "b").
[[nodiscard]] std::vector<std::string> splitOn(std::string_view text, char separator);

}  // namespace cartavo::data
