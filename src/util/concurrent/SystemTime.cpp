#include "util/concurrent/SystemTime.h"

#include <chrono>

namespace cartavo::util {

SystemTime::SystemTime() : queue_(std::make_shared<detail::TimerQueue>()) {}

const SystemTime& SystemTime::instance() {
    // Never destroyed: waits on other threads may still use it while the process exits.
    static const SystemTime* const time = new SystemTime;
    return *time;
}

Instant SystemTime::now() const {
    return SystemClock::instance().now();
}

TimeSource::Duration SystemTime::monotonicNow() const {
    return std::chrono::duration_cast<Duration>(
        std::chrono::steady_clock::now().time_since_epoch());
}

TimerHandle SystemTime::schedule(Duration deadline, std::function<void()> fire) const {
    std::call_once(started_, [queue = queue_] {
        std::thread([queue] { queue->runOnSteadyClock(); }).detach();
    });
    return TimerHandle(queue_, queue_->add(deadline, std::move(fire)));
}

}  // namespace cartavo::util
