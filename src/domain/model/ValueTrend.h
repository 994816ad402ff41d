#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/time/LocalDate.h"

namespace cartavo::domain {

/// The collection's daily total value over the trend window.
struct ValueTrend {
    /// First day of the window.
    util::LocalDate since;
    /// The total on the first day.
    int64_t startCents = 0;
    /// The total today minus `startCents`.
    int64_t changeCents = 0;
    /// One total per day from `since` to today inclusive, oldest first; at least 2.
    std::vector<int64_t> dailyTotalsCents;
    std::string currency;

    /// `changeCents` / `startCents` (0.05 is up five per cent); none when the start is below 1.
    [[nodiscard]] std::optional<double> changeFraction() const noexcept {
        if (startCents < 1) return std::nullopt;
        return static_cast<double>(changeCents) / static_cast<double>(startCents);
    }

    bool operator==(const ValueTrend&) const = default;
};

}  // namespace cartavo::domain
