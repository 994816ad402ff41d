#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cartavo::util {

/// The bytes in standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", padded with "=" to a
/// multiple of four characters, no line breaks). Linear, one allocation of the exact size: a 2 MB
/// photo takes about a millisecond. Pure; safe from any thread.
[[nodiscard]] std::string base64Encode(std::span<const uint8_t> bytes);

/// The same for bytes held in a string (a token's "id:secret", a request body).
[[nodiscard]] inline std::string base64Encode(std::string_view bytes) {
    return base64Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

/// The length base64Encode gives for `byteCount` bytes.
[[nodiscard]] constexpr std::size_t base64Length(std::size_t byteCount) noexcept {
    return (byteCount + 2) / 3 * 4;
}

}  // namespace cartavo::util
