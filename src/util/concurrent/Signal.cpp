#include "util/concurrent/Signal.h"

namespace cartavo::util {

void Signal::raise() {
    std::lock_guard lock(mutex_);
    if (pending_) return;
    pending_ = true;
    raised_.notifyAll();
}

bool Signal::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_, false);
}

void Signal::wait() {
    std::unique_lock lock(mutex_);
    raised_.wait(lock, [&] { return pending_; });
    pending_ = false;
}

bool Signal::waitFor(const TimeSource& time, std::chrono::nanoseconds limit) {
    std::unique_lock lock(mutex_);
    if (!raised_.wait(
            lock, [&] { return pending_; }, Deadline::after(time, limit)))
        return false;
    pending_ = false;
    return true;
}

}  // namespace cartavo::util
