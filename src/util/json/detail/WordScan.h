#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Eight bytes at a time, for the reader's two passes. Each test sets the high bit of the bytes it
// finds; the zero-byte test after a subtraction may flag bytes above a true match, never below
// one, so its lowest flag and its "any" are exact.
namespace cartavo::util::json::detail {

static_assert(std::endian::native == std::endian::little, "the word scan reads bytes in order");

inline constexpr uint64_t ONES = 0x0101010101010101;
inline constexpr uint64_t HIGHS = 0x8080808080808080;

inline uint64_t loadWord(const char* p) noexcept {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

/// Flags the bytes equal to c; the lowest flag is exact.
inline uint64_t bytesEqualTo(uint64_t word, char c) noexcept {
    const uint64_t x = word ^ (ONES * static_cast<unsigned char>(c));
    return (x - ONES) & ~x & HIGHS;
}

/// Flags exactly the bytes equal to c, with no false flags above a match.
inline uint64_t exactBytesEqualTo(uint64_t word, char c) noexcept {
    constexpr uint64_t LOWS = ~HIGHS;
    const uint64_t x = word ^ (ONES * static_cast<unsigned char>(c));
    return ~(((x & LOWS) + LOWS) | x | LOWS);
}

/// Flags bytes below n (n at most 128): exact for "any".
inline uint64_t bytesBelow(uint64_t word, unsigned char n) noexcept {
    return (word - ONES * n) & ~word & HIGHS;
}

/// The number of flagged bytes, without the popcount instruction the baseline x86-64 lacks.
inline uint32_t flagCount(uint64_t flags) noexcept {
    return static_cast<uint32_t>(((flags >> 7) * ONES) >> 56);
}

/// The index of the lowest flagged byte, or 8 when none is.
inline unsigned firstFlagged(uint64_t flags) noexcept {
    return static_cast<unsigned>(std::countr_zero(flags)) / 8;
}

/// Moves p over the bytes of a quoted text up to the next quote or backslash, and also up to the
/// next non-ASCII byte when asked: eight bytes a step, for any target.
template <bool STOP_AT_NON_ASCII>
const char* skipQuotedRunByWords(const char* p, const char* end) noexcept {
    while (end - p >= 8) {
        const uint64_t word = loadWord(p);
        uint64_t stops = bytesEqualTo(word, '"') | bytesEqualTo(word, '\\');
        if constexpr (STOP_AT_NON_ASCII) stops |= word & HIGHS;
        const unsigned at = firstFlagged(stops);
        p += at;
        if (at < 8) return p;
    }
    while (p != end && *p != '"' && *p != '\\'
           && (!STOP_AT_NON_ASCII || static_cast<unsigned char>(*p) < 0x80)) {
        ++p;
    }
    return p;
}

#if defined(__SSE2__)
/// The same, sixteen bytes a step with SSE2, which every x86-64 processor has.
template <bool STOP_AT_NON_ASCII>
const char* skipQuotedRunBySse2(const char* p, const char* end) noexcept {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i stops =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash));
        if constexpr (STOP_AT_NON_ASCII) stops = _mm_or_si128(stops, bytes);  // the high bit
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (mask != 0) return p + std::countr_zero(mask);
        p += 16;
    }
    return skipQuotedRunByWords<STOP_AT_NON_ASCII>(p, end);
}
#endif

template <bool STOP_AT_NON_ASCII>
const char* skipQuotedRun(const char* p, const char* end) noexcept {
#if defined(__SSE2__)
    return skipQuotedRunBySse2<STOP_AT_NON_ASCII>(p, end);
#else
    return skipQuotedRunByWords<STOP_AT_NON_ASCII>(p, end);
#endif
}

}  // namespace cartavo::util::json::detail
