#include "util/concurrent/Condition.h"

#include <algorithm>
#include <vector>

#include "util/concurrent/detail/Activity.h"

namespace cartavo::util {

struct Condition::Slot {
    std::mutex mutex;
    std::vector<Waiter*> waiters;

    // With `mutex` held. A counted waiter is counted busy here, before it can wake, so that
    // virtual time never sees a moment of rest between the release and the waking.
    static void release(Waiter& waiter) noexcept {
        if (!waiter.blocked || waiter.released) return;
        waiter.released = true;
        if (waiter.counted) detail::Activity::begin();
        waiter.wake.notify_one();
    }
};

void Condition::notifyAll() noexcept {
    if (!slot_) return;
    std::lock_guard lock(slot_->mutex);
    for (Waiter* waiter : slot_->waiters) Slot::release(*waiter);
}

void Condition::Waiting::Release::operator()() noexcept {
    std::lock_guard lock(slot->mutex);
    Slot::release(*waiter);
}

Condition::Waiting::Waiting(Condition& owner, const std::stop_token& stop, const Deadline& deadline)
    : slot_(owner.slot_ ? owner.slot_ : (owner.slot_ = std::make_shared<Slot>())), stop_(stop) {
    waiter_.counted = detail::Activity::threadCounted();
    {
        std::lock_guard lock(slot_->mutex);
        slot_->waiters.push_back(&waiter_);
    }
    if (stop.stop_possible()) onStop_.emplace(stop, Release{slot_, &waiter_});
    if (deadline.isSet()) {
        timer_ = deadline.time()->schedule(deadline.at(), [slot = slot_, waiter = &waiter_] {
            std::lock_guard lock(slot->mutex);
            waiter->timedOut = true;
            Slot::release(*waiter);
        });
    }
}

Condition::Waiting::~Waiting() {
    // Both may wait for a callback running on another thread; those take only the slot's mutex.
    timer_.cancel();
    onStop_.reset();
    std::lock_guard lock(slot_->mutex);
    auto& waiters = slot_->waiters;
    waiters.erase(std::find(waiters.begin(), waiters.end(), &waiter_));
}

Condition::Wake Condition::Waiting::block(std::unique_lock<std::mutex>& lock) {
    std::unique_lock slotLock(slot_->mutex);
    if (stop_.stop_requested()) return Wake::Stopped;
    if (waiter_.timedOut) return Wake::TimedOut;
    waiter_.blocked = true;
    waiter_.released = false;
    if (waiter_.counted) detail::Activity::end();
    lock.unlock();
    // Only a release wakes this wait; it has counted the thread busy already.
    waiter_.wake.wait(slotLock, [&] { return waiter_.released; });
    waiter_.blocked = false;
    slotLock.unlock();
    lock.lock();
    return Wake::Notified;
}

}  // namespace cartavo::util
