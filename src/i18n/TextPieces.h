#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "util/text/Unicode.h"

namespace cartavo::i18n {

// The few operations the computed texts are made of. They keep no state and may be used from any
// thread.

namespace detail {
inline void appendPiece(std::string& out, std::string_view piece) {
    out.append(piece);
}

// Integers in plain decimal digits, a leading "-" when negative, no grouping.
template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) void appendPiece(std::string& out,
                                                                            I number) {
    out.append(std::to_string(number));
}
}  // namespace detail

/// The pieces joined in order, with nothing added, trimmed or escaped.
template <class... Pieces>
[[nodiscard]] std::string concat(const Pieces&... pieces) {
    std::string out;
    (detail::appendPiece(out, pieces), ...);
    return out;
}

/// Whether a text argument has something to show. A blank text counts as none, so that a
/// sentence never ends up with a dangling preposition, a double space or empty quotation marks.
[[nodiscard]] inline bool isGiven(std::string_view text) noexcept {
    return !util::isBlank(text);
}
[[nodiscard]] inline bool isGiven(std::optional<std::string_view> text) noexcept {
    return text && isGiven(*text);
}

/// The argument when it is given, else the fallback.
[[nodiscard]] inline std::string_view orElse(std::optional<std::string_view> text,
                                             std::string_view fallback) noexcept {
    return isGiven(text) ? *text : fallback;
}

}  // namespace cartavo::i18n
