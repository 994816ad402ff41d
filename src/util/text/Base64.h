#pragma once

#include <string>
#include <string_view>

namespace cartavo::util {

/// The bytes in standard Base64 (RFC 4648: the alphabet A-Z, a-z, 0-9, "+", "/"), padded with "="
/// to a multiple of four characters, without line breaks. Pure; never fails.
[[nodiscard]] std::string base64Encode(std::string_view bytes);

}  // namespace cartavo::util
