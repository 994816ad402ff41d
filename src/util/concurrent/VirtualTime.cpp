#include "util/concurrent/VirtualTime.h"

#include <algorithm>

#include "util/CheckedMath.h"
#include "util/concurrent/detail/Activity.h"

namespace cartavo::util {

VirtualTime::VirtualTime(Instant start)
    : start_(start), queue_(std::make_shared<detail::TimerQueue>()) {
    detail::Activity::startTracking();
}

VirtualTime::~VirtualTime() {
    detail::Activity::stopTracking();
}

Instant VirtualTime::now() const {
    return start_.plus(monotonicNow());
}

TimeSource::Duration VirtualTime::monotonicNow() const {
    return Duration(elapsedNanos_.load(std::memory_order_acquire));
}

TimerHandle VirtualTime::schedule(Duration deadline, std::function<void()> fire) const {
    return TimerHandle(queue_, queue_->add(deadline, std::move(fire)));
}

void VirtualTime::advanceBy(Duration by) {
    std::lock_guard serial(advancing_);
    const int64_t target = saturatingAdd(elapsedNanos_.load(std::memory_order_acquire),
                                         std::max<int64_t>(by.count(), 0));
    while (true) {
        detail::Activity::waitIdle();
        auto due = queue_->takeDue(Duration(target));
        if (!due) break;
        const int64_t at = due->key.first.count();
        if (at > elapsedNanos_.load(std::memory_order_acquire)) {
            elapsedNanos_.store(at, std::memory_order_release);
        }
        due->fire();
        due->fire = nullptr;
        queue_->fired();
    }
    elapsedNanos_.store(target, std::memory_order_release);
}

std::size_t VirtualTime::pendingTimers() const {
    return queue_->size();
}

}  // namespace cartavo::util
