#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cartavo::util {

// UTF-8 text measured and cut the way the rest of the system counts characters: in UTF-16 code
// units (a code point above U+FFFF counts 2). Cuts fall only on code-point boundaries. A byte that
// is not part of well-formed UTF-8 counts as one U+FFFD.

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

/// Decodes the code point at `pos` and moves `pos` past it; malformed input gives U+FFFD and
/// moves one byte on. `pos` must be below text.size().
char32_t decodeUtf8(std::string_view text, size_t& pos) noexcept;

/// Appends the UTF-8 form of `cp` (U+FFFD for surrogates and values beyond U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);

/// The number of UTF-16 code units of the text.
[[nodiscard]] size_t utf16Length(std::string_view text) noexcept;

/// The longest prefix of at most `maxUnits` UTF-16 code units. A code point that would straddle
/// the limit is left out whole.
[[nodiscard]] std::string_view takeUtf16(std::string_view text, size_t maxUnits) noexcept;

/// The text after the first `units` UTF-16 code units (a straddling code point is dropped whole).
[[nodiscard]] std::string_view dropUtf16(std::string_view text, size_t units) noexcept;

/// Whether the bytes are well-formed UTF-8.
[[nodiscard]] bool isValidUtf8(std::string_view text) noexcept;

/// The order of the texts' UTF-16 code units, the natural order of text elsewhere in the system:
/// negative, zero or positive. It differs from byte order only where a code point above U+FFFF
/// meets one from U+E000 to U+FFFF, which sorts after it.
[[nodiscard]] int compareUtf16(std::string_view a, std::string_view b) noexcept;

}  // namespace cartavo::util
