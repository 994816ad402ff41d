#include "util/text/Base64.h"

#include <array>

namespace cartavo::util {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two output characters per table look-up: 4096 pairs, one for each 12-bit value.
constexpr std::array<char, 8192> makePairs() {
    std::array<char, 8192> pairs{};
    for (std::size_t v = 0; v < 4096; ++v) {
        pairs[2 * v] = ALPHABET[v >> 6];
        pairs[2 * v + 1] = ALPHABET[v & 0x3F];
    }
    return pairs;
}
constexpr std::array<char, 8192> PAIRS = makePairs();

}  // namespace

std::string base64Encode(std::span<const uint8_t> bytes) {
    std::string out(base64Length(bytes.size()), '\0');
    const uint8_t* in = bytes.data();
    char* o = out.data();
    const std::size_t whole = bytes.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3, o += 4) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        const char* high = &PAIRS[2 * (v >> 12)];
        const char* low = &PAIRS[2 * (v & 0xFFF)];
        o[0] = high[0];
        o[1] = high[1];
        o[2] = low[0];
        o[3] = low[1];
    }
    const std::size_t rest = bytes.size() - whole;
    if (rest > 0) {
        const uint32_t v =
            (uint32_t{in[whole]} << 16) | (rest == 2 ? uint32_t{in[whole + 1]} << 8 : 0u);
        o[0] = ALPHABET[v >> 18];
        o[1] = ALPHABET[(v >> 12) & 0x3F];
        o[2] = rest == 2 ? ALPHABET[(v >> 6) & 0x3F] : '=';
        o[3] = '=';
    }
    return out;
}

}  // namespace cartavo::util
