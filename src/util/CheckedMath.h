#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace cartavo::util {

// 64-bit arithmetic for money in cents and for time: checked forms give no value on overflow,
// saturating forms stop at the limits. None of them has undefined behaviour for any input.

inline constexpr int64_t INT64_MAX_VALUE = std::numeric_limits<int64_t>::max();
inline constexpr int64_t INT64_MIN_VALUE = std::numeric_limits<int64_t>::min();

/// A 128-bit intermediate for products and sums of 64-bit values that must not overflow.
__extension__ using Int128 = __int128;

[[nodiscard]] constexpr std::optional<int64_t> checkedAdd(int64_t a, int64_t b) noexcept {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
    return r;
}

[[nodiscard]] constexpr std::optional<int64_t> checkedSub(int64_t a, int64_t b) noexcept {
    int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) return std::nullopt;
    return r;
}

[[nodiscard]] constexpr std::optional<int64_t> checkedMul(int64_t a, int64_t b) noexcept {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
    return r;
}

[[nodiscard]] constexpr int64_t saturatingAdd(int64_t a, int64_t b) noexcept {
    int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? INT64_MAX_VALUE : INT64_MIN_VALUE;
}

[[nodiscard]] constexpr int64_t saturatingSub(int64_t a, int64_t b) noexcept {
    int64_t r = 0;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    return b < 0 ? INT64_MAX_VALUE : INT64_MIN_VALUE;
}

[[nodiscard]] constexpr int64_t saturatingMul(int64_t a, int64_t b) noexcept {
    int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) == (b < 0) ? INT64_MAX_VALUE : INT64_MIN_VALUE;
}

/// Clamps a wide intermediate (such as a product of cents and weights) back into int64_t.
[[nodiscard]] constexpr int64_t saturatingNarrow(Int128 v) noexcept {
    if (v > static_cast<Int128>(INT64_MAX_VALUE)) return INT64_MAX_VALUE;
    if (v < static_cast<Int128>(INT64_MIN_VALUE)) return INT64_MIN_VALUE;
    return static_cast<int64_t>(v);
}

/// Division rounding towards negative infinity; `b` must not be 0.
[[nodiscard]] constexpr int64_t floorDiv(int64_t a, int64_t b) noexcept {
    if (a == INT64_MIN_VALUE && b == -1) return INT64_MAX_VALUE;
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

/// The remainder that goes with floorDiv: it has the sign of `b`.
[[nodiscard]] constexpr int64_t floorMod(int64_t a, int64_t b) noexcept {
    if (b == -1) return 0;
    const int64_t m = a % b;
    return (m != 0 && ((m < 0) != (b < 0))) ? m + b : m;
}

/// A double to int64_t the way money code needs it: NaN gives 0, values beyond the range give the
/// nearest limit, everything else is truncated towards zero.
[[nodiscard]] inline int64_t saturatingToInt64(double x) noexcept {
    if (std::isnan(x)) return 0;
    // 2^63 is exactly representable; every double below it converts without overflow.
    if (x >= 9223372036854775808.0) return INT64_MAX_VALUE;
    if (x < -9223372036854775808.0) return INT64_MIN_VALUE;
    return static_cast<int64_t>(x);
}

/// Rounds half up, as floor of x + 0.5, saturating at the limits of int64_t; NaN gives 0.
[[nodiscard]] inline int64_t roundHalfUp(double x) noexcept {
    return saturatingToInt64(std::floor(x + 0.5));
}

}  // namespace cartavo::util
