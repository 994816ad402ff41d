#pragma once

#include <chrono>
#include <mutex>

#include "util/concurrent/Condition.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::util {

/// A conflated one-slot signal: "wake the loop early". Raising it while a signal is pending
/// changes nothing, so several raises before a take count as one.
///
/// Thread contract: raise() and take() from any thread, never blocking; the waits block the
/// calling thread and are meant for one waiter (the loop that owns the signal), though several
/// are safe: each pending signal is consumed by one of them.
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void raise();
    /// Consumes a pending signal without waiting; returns whether one was pending.
    bool take();
    /// Blocks until a signal is pending and consumes it. Throws Cancelled.
    void wait();
    /// Waits until a signal is pending (consumed: true) or `limit` has passed on `time` (false),
    /// whichever comes first; a pending signal ends it at once. Throws Cancelled.
    bool waitFor(const TimeSource& time, std::chrono::nanoseconds limit);

private:
    std::mutex mutex_;
    Condition raised_;
    bool pending_ = false;
};

}  // namespace cartavo::util
