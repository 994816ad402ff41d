#pragma once

#include <chrono>
#include <mutex>

#include "util/time/Instant.h"

namespace cartavo::util {

/// The source of "now". Code that needs the time takes a Clock, so tests can fix and move it.
/// Implementations may be called from any thread.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual Instant now() const = 0;
};

/// The system's real-time clock.
class SystemClock final : public Clock {
public:
    [[nodiscard]] Instant now() const override;
    /// The one process-wide instance.
    static const SystemClock& instance();
};

/// A clock that only moves when told to; for tests of code that reads the time. Code that also
/// waits (delays, time limits) takes a TimeSource instead, and its tests use VirtualTime
/// (util/concurrent/VirtualTime.h), which is the Clock and the time waits are measured by at once.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Instant start = Instant::fromEpochSeconds(0)) : now_(start) {}

    [[nodiscard]] Instant now() const override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void set(Instant instant) {
        std::lock_guard lock(mutex_);
        now_ = instant;
    }
    template <class Rep, class Period>
    void advance(std::chrono::duration<Rep, Period> d) {
        std::lock_guard lock(mutex_);
        now_ = now_.plus(d);
    }

private:
    mutable std::mutex mutex_;
    Instant now_;
};

}  // namespace cartavo::util
