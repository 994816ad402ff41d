#include "util/concurrent/TimeSource.h"

#include "util/CheckedMath.h"

namespace cartavo::util {

Deadline Deadline::after(const TimeSource& time, TimeSource::Duration limit) noexcept {
    return Deadline(
        &time, TimeSource::Duration(saturatingAdd(time.monotonicNow().count(), limit.count())));
}

}  // namespace cartavo::util
