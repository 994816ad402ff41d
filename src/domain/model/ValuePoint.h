#pragma once

#include <cstdint>
#include <string>

#include "util/time/LocalDate.h"

namespace cartavo::domain {

/// The value of one copy of an owned item on one day.
struct ValuePoint {
    util::LocalDate day;
    int64_t valueCents = 0;
    std::string currency;

    bool operator==(const ValuePoint&) const = default;
};

}  // namespace cartavo::domain
