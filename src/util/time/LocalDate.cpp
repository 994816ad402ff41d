/*
 * Converts dates to and from day counts through the civil helpers, and formats them as text with a
 * year of at least four digits.
 */
#include "util/time/LocalDate.h"

#include <cstdio>
#include <limits>

#include "util/time/CivilDate.h"

namespace cartavo::util {

int64_t LocalDate::toEpochDay() const noexcept {
    return civil::daysFromCivil(year, month, day);
}

LocalDate LocalDate::fromEpochDay(int64_t epochDay) noexcept {
    const auto ymd = civil::civilFromDays(epochDay);
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // Only the year is clamped; month and day stay as computed.
    const int64_t y = ymd.year < lo ? lo : (ymd.year > hi ? hi : ymd.year);
    return {static_cast<int32_t>(y), ymd.month, ymd.day};
}

std::string LocalDate::toString() const {
    char buf[32];
    int n = 0;
    if (year > 9999) {
        n = std::snprintf(buf, sizeof buf, "+%d-%02d-%02d", year, month, day);
    } else if (year < 0) {
        // Widened before negating, since the smallest int32_t has no positive counterpart; year -5
        // prints as -0005.
        n = std::snprintf(buf, sizeof buf, "-%04lld-%02d-%02d", -static_cast<long long>(year),
                          month, day);
    } else {
        n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    }
    return {buf, static_cast<size_t>(n)};
}

}  // namespace cartavo::util
