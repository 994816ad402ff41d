#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/model/ValuePoint.h"
#include "util/time/LocalDate.h"

namespace cartavo::domain {

/// The change of one item's value since its first recorded day.
struct ValueChange {
    /// Day of the first point taken into account.
    util::LocalDate since;
    /// (current value - first value) x quantity; may be negative.
    int64_t changeCents = 0;
    /// The item's value currency.
    std::string currency;
    /// The points taken into account, oldest first; the last carries the current value.
    std::vector<ValuePoint> points;

    bool operator==(const ValueChange&) const = default;
};

}  // namespace cartavo::domain
