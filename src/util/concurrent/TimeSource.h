#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "util/concurrent/detail/TimerQueue.h"
#include "util/time/Clock.h"

namespace cartavo::util {

class TimeSource;

/// A callback scheduled on a TimeSource; destroying the handle cancels it. Movable, not copyable.
class TimerHandle {
public:
    TimerHandle() = default;
    /// Made by time sources.
    TimerHandle(std::shared_ptr<detail::TimerQueue> queue, detail::TimerQueue::Key key) noexcept
        : queue_(std::move(queue)), key_(key) {}
    TimerHandle(TimerHandle&& other) noexcept = default;
    TimerHandle& operator=(TimerHandle&& other) noexcept {
        if (this != &other) {
            cancel();
            queue_ = std::move(other.queue_);
            key_ = other.key_;
        }
        return *this;
    }
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { cancel(); }

    /// Once this returns the callback is not running and will not run, unless cancel() is called
    /// by the callback itself. Safe from any thread.
    void cancel() noexcept {
        if (queue_) std::exchange(queue_, nullptr)->cancel(key_);
    }

private:
    std::shared_ptr<detail::TimerQueue> queue_;
    detail::TimerQueue::Key key_{};
};

/// Where the kit measures delays and time limits, and the Clock that code reads "now" from: one
/// object answers both, so that in tests the time read and the time waited agree. SystemTime is
/// the real one; VirtualTime moves only when a test advances it. Code that waits takes a
/// `const TimeSource&` the way code that reads the time takes a `const Clock&`.
///
/// Thread contract: every member may be called from any thread.
class TimeSource : public Clock {
public:
    using Duration = std::chrono::nanoseconds;

    /// A reading of a clock that never goes back, from an arbitrary origin. Deadlines are points on
    /// this line, so changes of the wall clock (now()) do not stretch or cut a wait.
    [[nodiscard]] virtual Duration monotonicNow() const = 0;

    /// Runs `fire` once, on a thread of the time source, when monotonicNow() reaches `deadline`
    /// (soon, when it has already passed). `fire` must be short, must not throw and runs only the
    /// kit's own code: it wakes a waiter or posts a job. A stop request is such a job, never a
    /// call from `fire`, since it runs the stop callbacks of code outside the kit. The time source
    /// must outlive the waits that use it.
    [[nodiscard]] virtual TimerHandle schedule(Duration deadline,
                                               std::function<void()> fire) const = 0;
};

/// The point at which a timed wait gives up, on a time source's monotonic line; none by default.
class Deadline {
public:
    Deadline() = default;
    /// `limit` from now on `time` (saturating; a zero or negative limit has passed already).
    [[nodiscard]] static Deadline after(const TimeSource& time,
                                        TimeSource::Duration limit) noexcept;

    [[nodiscard]] bool isSet() const noexcept { return time_ != nullptr; }
    [[nodiscard]] bool passed() const { return time_ && time_->monotonicNow() >= at_; }
    [[nodiscard]] const TimeSource* time() const noexcept { return time_; }
    [[nodiscard]] TimeSource::Duration at() const noexcept { return at_; }

private:
    Deadline(const TimeSource* time, TimeSource::Duration at) noexcept : time_(time), at_(at) {}

    const TimeSource* time_ = nullptr;
    TimeSource::Duration at_{};
};

}  // namespace cartavo::util
