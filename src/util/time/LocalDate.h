#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace cartavo::util {

/// A calendar date without a time zone, proleptic Gregorian.
struct LocalDate {
    int32_t year = 1970;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31

    /// Days since 1970-01-01.
    [[nodiscard]] int64_t toEpochDay() const noexcept;
    /// Years beyond int32_t are clamped; every day of Instant's range fits.
    static LocalDate fromEpochDay(int64_t epochDay) noexcept;

    [[nodiscard]] LocalDate plusDays(int64_t days) const noexcept {
        return fromEpochDay(toEpochDay() + days);
    }

    /// "2025-03-07"; years beyond 9999 with a leading "+".
    [[nodiscard]] std::string toString() const;

    auto operator<=>(const LocalDate&) const = default;
    bool operator==(const LocalDate&) const = default;
};

}  // namespace cartavo::util
