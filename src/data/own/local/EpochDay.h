#pragma once

#include <cstdint>

#include "util/time/TimeZone.h"

namespace cartavo::data {

/// The day under which a value taken at `epochMillis` is kept: days from 1970-01-01 to the local
/// date of that instant in `timeZone` (daylight saving included), negative before it. A time
/// before 1970 rounds towards the past (-1 ms is 1969-12-31T23:59:59.999Z). Never throws.
[[nodiscard]] int64_t epochDay(int64_t epochMillis, const util::TimeZone& timeZone);

}  // namespace cartavo::data
