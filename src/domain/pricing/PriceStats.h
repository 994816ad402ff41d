#pragma once

#include <cstdint>

namespace cartavo::domain {

/// Statistics of the kept listings of one condition, on their totals (price plus shipping).
struct PriceStats {
    /// At least 1.
    int32_t count = 0;
    int64_t lowCents = 0;
    /// Lower quartile, rounded to whole cents.
    int64_t p25Cents = 0;
    /// Median, rounded to whole cents.
    int64_t medianCents = 0;
    int64_t highCents = 0;

    bool operator==(const PriceStats&) const = default;
};

}  // namespace cartavo::domain
