#include "util/concurrent/Delay.h"

#include <mutex>

#include "util/concurrent/Condition.h"

namespace cartavo::util {

void delay(const TimeSource& time, std::chrono::nanoseconds duration) {
    checkCancelled();
    if (duration <= std::chrono::nanoseconds::zero()) return;
    std::mutex mutex;
    Condition never;
    std::unique_lock lock(mutex);
    never.wait(
        lock, [] { return false; }, Deadline::after(time, duration));
}

}  // namespace cartavo::util
