#pragma once

#include <string>
#include <string_view>

namespace cartavo::data {

/// A short reason from the body of a refused eBay request: the first present of
/// `error_description`, `error`, and the first entry of `errors` (its `longMessage`, else its
/// `message`), else the whole body; trimmed and cut to its first 300 characters; the active
/// language's "Unknown error" when that leaves nothing. A body that is not an eBay error answer
/// counts as none. Never fails.
[[nodiscard]] std::string ebayErrorReason(std::string_view body);

inline constexpr std::size_t EBAY_REASON_MAX_CHARS = 300;

}  // namespace cartavo::data
