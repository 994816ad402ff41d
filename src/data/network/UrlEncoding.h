#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cartavo::data {

/// Name and value pairs of a query string or a form body, in the order they are sent.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes one query or form component: every byte but the unreserved A-Z, a-z, 0-9, "-",
/// ".", "_" and "~" becomes "%XX", so a value holding "&", "=", "#", "+" or any non-ASCII letter
/// stays one value. With `spaceAsPlus` (form bodies) a blank becomes "+".
[[nodiscard]] std::string percentEncode(std::string_view text, bool spaceAsPlus = false);

/// "a=1&b=x%20y": each name and value percent-encoded.
[[nodiscard]] std::string encodeQuery(const QueryParameters& parameters);

/// An application/x-www-form-urlencoded body: as encodeQuery, with blanks as "+".
[[nodiscard]] std::string encodeForm(const QueryParameters& parameters);

/// `url` with the encoded parameters appended after "?" (or "&" when it has a query already).
[[nodiscard]] std::string withQuery(std::string_view url, const QueryParameters& parameters);

/// The host of an absolute URL as written ("[::1]" keeps its brackets), without user information
/// and port; empty when the URL has no "://" or no host.
[[nodiscard]] std::string_view hostOf(std::string_view url) noexcept;

}  // namespace cartavo::data
