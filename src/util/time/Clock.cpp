#include "util/time/Clock.h"

#include <ctime>

namespace cartavo::util {

Instant SystemClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return Instant::fromEpochSeconds(ts.tv_sec, ts.tv_nsec);
}

const SystemClock& SystemClock::instance() {
    static const SystemClock clock;
    return clock;
}

}  // namespace cartavo::util
