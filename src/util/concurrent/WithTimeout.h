#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/LinkedStopSource.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::util {

/// How withTimeout ends when its limit runs out. A std::exception, not Cancelled: running out of
/// time is a failure of the work, never the caller's cancellation, so "every failure except
/// cancellation" handling catches it.
class TimeoutError final : public std::runtime_error {
public:
    explicit TimeoutError(std::chrono::nanoseconds limit);
    [[nodiscard]] std::chrono::nanoseconds limit() const noexcept { return limit_; }

private:
    std::chrono::nanoseconds limit_;
};

/// Runs `work` on the calling thread with a time limit that cancels it: when `limit` passes on
/// `time`, the work's current token is stopped (by a job on Dispatchers::io(), so the work's stop
/// callbacks never run on the time source's thread), its blocking points throw Cancelled, and
/// once the work has ended this throws TimeoutError. The caller's own cancellation still ends it
/// with Cancelled. Work that returns although the limit passed gives its result. A zero or negative
/// limit fails at once without running the work. For a limit that ends only the wait and leaves
/// the work running, launch it and use Deferred::awaitFor.
template <class Work>
std::invoke_result_t<Work&> withTimeout(const TimeSource& time, std::chrono::nanoseconds limit,
                                        Work&& work) {
    checkCancelled();
    if (limit <= std::chrono::nanoseconds::zero()) throw TimeoutError(limit);
    const std::stop_token outer = currentStopToken();
    LinkedStopSource inner(outer);
    auto expired = std::make_shared<std::atomic<bool>>(false);
    // The stop runs the work's stop callbacks (an abort that may take long): never on the time
    // source's thread, which other timers wait for.
    TimerHandle timer = time.schedule(Deadline::after(time, limit).at(),
                                      [expired, stop = inner.source()]() mutable {
                                          Dispatchers::io().post([expired, stop]() mutable {
                                              expired->store(true, std::memory_order_release);
                                              stop.request_stop();
                                          });
                                      });
    StopTokenScope bind(inner.token());
    try {
        return std::invoke(work);
    } catch (const Cancelled&) {
        if (expired->load(std::memory_order_acquire) && !outer.stop_requested()) {
            throw TimeoutError(limit);
        }
        passCancellation(outer);
    }
}

}  // namespace cartavo::util
