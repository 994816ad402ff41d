#pragma once

#include <string>
#include <string_view>

namespace cartavo::util {

// Unicode character properties and case mapping of UTF-8 text, independent of the device's
// locale (ICU's root locale), so that a Turkish or Lithuanian device maps "i" like any other.

/// Full lower-case mapping ("İ" becomes "i̇", "ΑΣ" becomes "ασ").
[[nodiscard]] std::string lowercase(std::string_view text);
/// Full upper-case mapping ("ß" becomes "SS").
[[nodiscard]] std::string uppercase(std::string_view text);
/// The simple, one-to-one lower-case mapping of one code point ("É" becomes "é", "İ" becomes
/// "i"); a code point without one comes back unchanged.
[[nodiscard]] char32_t lowercaseSimple(char32_t cp) noexcept;
/// The text in Unicode normalization form C (canonical composition), so that every spelling of
/// one text that looks the same has the same code points: "e" followed by U+0301 becomes "é".
/// Malformed UTF-8 comes back unchanged where it is malformed.
[[nodiscard]] std::string toNfc(std::string_view text);
/// The first code point in title case (full mapping: "ǆ" becomes "ǅ", "ß" becomes "Ss"), the rest
/// unchanged.
[[nodiscard]] std::string titlecaseFirst(std::string_view text);

/// The Unicode Uppercase property: upper-case letters (Lu) and Other_Uppercase, such as the Roman
/// numerals U+2160..U+216F and the circled capitals U+24B6..U+24CF.
[[nodiscard]] bool isUpperCase(char32_t cp) noexcept;
/// Whether any code point of the text is upper case.
[[nodiscard]] bool hasUpperCase(std::string_view text) noexcept;

/// Letters (L*) and decimal digits (Nd).
[[nodiscard]] bool isLetter(char32_t cp) noexcept;
[[nodiscard]] bool isDigit(char32_t cp) noexcept;
[[nodiscard]] bool isLetterOrDigit(char32_t cp) noexcept;

/// White space: the separators Zs, Zl and Zp (the no-break spaces included), tab, line feed,
/// vertical tab, form feed, carriage return and U+001C..U+001F.
[[nodiscard]] bool isWhitespace(char32_t cp) noexcept;
/// The text without leading and trailing white space.
[[nodiscard]] std::string_view trim(std::string_view text) noexcept;
[[nodiscard]] std::string_view trimStart(std::string_view text) noexcept;
[[nodiscard]] std::string_view trimEnd(std::string_view text) noexcept;
/// Empty or only white space.
[[nodiscard]] bool isBlank(std::string_view text) noexcept;

}  // namespace cartavo::util
