#include "util/concurrent/detail/TimerQueue.h"

namespace cartavo::util::detail {

TimerQueue::Key TimerQueue::add(Duration deadline, std::function<void()> fire) {
    std::lock_guard lock(mutex_);
    const Key key{deadline, nextId_++};
    timers_.emplace(key, std::move(fire));
    changed_.notify_all();
    return key;
}

void TimerQueue::cancel(Key key) noexcept {
    std::unique_lock lock(mutex_);
    if (timers_.erase(key) > 0) return;
    if (firingThread_ == std::this_thread::get_id()) return;
    changed_.wait(lock, [&] { return firing_ != key; });
}

std::optional<TimerQueue::Due> TimerQueue::takeDue(Duration upTo) {
    std::lock_guard lock(mutex_);
    if (timers_.empty() || timers_.begin()->first.first > upTo) return std::nullopt;
    auto node = timers_.extract(timers_.begin());
    firing_ = node.key();
    firingThread_ = std::this_thread::get_id();
    return Due{node.key(), std::move(node.mapped())};
}

void TimerQueue::fired() noexcept {
    std::lock_guard lock(mutex_);
    firing_.reset();
    firingThread_ = {};
    changed_.notify_all();
}

std::optional<TimerQueue::Duration> TimerQueue::nextDeadline() const {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first.first;
}

std::size_t TimerQueue::size() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

void TimerQueue::runOnSteadyClock() {
    using std::chrono::steady_clock;
    while (true) {
        std::optional<Due> due;
        {
            std::unique_lock lock(mutex_);
            if (timers_.empty()) {
                changed_.wait(lock);
                continue;
            }
            const Duration deadline = timers_.begin()->first.first;
            if (deadline > steady_clock::now().time_since_epoch()) {
                changed_.wait_until(
                    lock, steady_clock::time_point(
                              std::chrono::duration_cast<steady_clock::duration>(deadline)));
                continue;
            }
        }
        due = takeDue(steady_clock::now().time_since_epoch());
        if (!due) continue;
        // The callbacks of the kit only wake waiters or request stops; they do not throw.
        due->fire();
        due->fire = nullptr;
        fired();
    }
}

}  // namespace cartavo::util::detail
