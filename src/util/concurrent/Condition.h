#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::util {

/// The wait under every blocking point of the kit: a condition variable that also wakes when a
/// stop token is stopped and when a Deadline passes on its TimeSource (so virtual time ends it),
/// and that tells VirtualTime when its thread is at rest. Build new blocking primitives on it.
///
/// Thread contract: the state waited for is guarded by one std::mutex of the owner; change it and
/// call notifyAll() with that mutex held. Any number of threads may wait at once. The Condition
/// must outlive its waits.
class Condition {
public:
    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    /// Wakes every waiter so that it checks its predicate again. Call with the owner's mutex held.
    void notifyAll() noexcept;

    /// Blocks until `ready()` holds and returns true, or returns false once `deadline` has passed.
    /// `lock` holds the owner's mutex on entry and on return, and is released while blocked;
    /// ready() is called with it held. Throws Cancelled when `stop` is stopped, on entry or while
    /// blocked (a wake-up that finds ready() true at the same moment wins).
    template <class Ready>
    bool wait(std::unique_lock<std::mutex>& lock, Ready ready, const std::stop_token& stop,
              const Deadline& deadline = {}) {
        if (stop.stop_requested()) throw Cancelled();
        if (ready()) return true;
        if (deadline.passed()) return false;
        Waiting waiting(*this, stop, deadline);
        while (true) {
            const Wake wake = waiting.block(lock);
            if (ready()) return true;
            if (wake == Wake::Stopped) throw Cancelled();
            if (wake == Wake::TimedOut) return false;
        }
    }

    /// The same, cancelled by the current task's token.
    template <class Ready>
    bool wait(std::unique_lock<std::mutex>& lock, Ready ready, const Deadline& deadline = {}) {
        return wait(lock, ready, currentStopToken(), deadline);
    }

private:
    struct Slot;
    struct Waiter {
        std::condition_variable wake;
        bool counted = false;
        bool blocked = false;
        bool released = false;
        bool timedOut = false;
    };
    enum class Wake { Notified, Stopped, TimedOut };

    // One wait: its registration with the slot, the stop callback and the timer.
    class Waiting {
    public:
        Waiting(Condition& owner, const std::stop_token& stop, const Deadline& deadline);
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;
        Wake block(std::unique_lock<std::mutex>& lock);

    private:
        struct Release {
            std::shared_ptr<Slot> slot;
            Waiter* waiter;
            void operator()() noexcept;
        };
        std::shared_ptr<Slot> slot_;
        const std::stop_token& stop_;
        Waiter waiter_;
        std::optional<std::stop_callback<Release>> onStop_;
        TimerHandle timer_;
    };

    // Shared with the stop callbacks and timers of the waits, made by the first wait.
    std::shared_ptr<Slot> slot_;
};

}  // namespace cartavo::util
