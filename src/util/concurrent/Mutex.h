#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>

#include "util/concurrent/Condition.h"

namespace cartavo::util {

/// A lock for tasks that may wait for it across blocking work (a fetch, a token request): waiting
/// for it is cancellable, and it is not reentrant. It meets the standard Lockable requirements,
/// so std::unique_lock and std::scoped_lock work with it.
///
/// Thread contract: any thread may lock; the thread that holds it unlocks it. lock() throws
/// Cancelled when the current task is cancelled before it gets the lock, and std::logic_error
/// when the calling thread holds it already (which would otherwise wait forever). Waiters are
/// not served in order.
class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    [[nodiscard]] bool try_lock();
    void unlock();
    [[nodiscard]] bool isLocked() const;

    /// Runs `work` holding the lock.
    template <class Work>
    std::invoke_result_t<Work&> withLock(Work&& work) {
        std::lock_guard guard(*this);
        return std::invoke(work);
    }

private:
    mutable std::mutex mutex_;
    Condition released_;
    bool locked_ = false;
    std::thread::id owner_;
};

}  // namespace cartavo::util
