#pragma once

#include <chrono>

#include "util/concurrent/TimeSource.h"

namespace cartavo::util {

/// Blocks the calling thread for `duration` as `time` measures it. Throws Cancelled at once when
/// the current task is cancelled, before or during the wait. A zero or negative duration only
/// checks for cancellation.
void delay(const TimeSource& time, std::chrono::nanoseconds duration);

}  // namespace cartavo::util
