#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "util/concurrent/TimeSource.h"
#include "util/concurrent/detail/TaskCore.h"

namespace cartavo::util {

class TaskScope;

/// A handle to a task launched in a TaskScope. Copies share the task. Thread contract: every
/// member may be called from any thread; join() blocks the caller and so never runs on the UI
/// thread.
class Job {
public:
    /// An empty handle, as if its task had ended.
    Job() = default;

    /// Asks the task to stop: its current or next blocking point throws Cancelled. A task that has
    /// not started yet never runs: it ends at once, and its work is destroyed on this thread.
    /// Returns at once for a task that is running.
    void cancel() const noexcept {
        if (core_) core_->cancel();
    }
    /// Blocks until the task has ended, however it ended. Throws Cancelled when the calling task
    /// is cancelled meanwhile; the awaited task goes on. Never on the UI thread for a task on the
    /// UI thread's dispatcher: it would wait for itself (debug builds assert).
    void join() const {
        if (!core_) return;
        core_->checkWaitHere();
        core_->end().wait({});
    }
    [[nodiscard]] bool isDone() const { return !core_ || outcome() != Outcome::Pending; }
    [[nodiscard]] bool isCancelled() const { return core_ && outcome() == Outcome::Cancelled; }

protected:
    using Outcome = detail::TaskCore::Outcome;
    explicit Job(std::shared_ptr<detail::TaskCore> core) noexcept : core_(std::move(core)) {}
    [[nodiscard]] Outcome outcome() const { return core_->end().outcome(); }

    std::shared_ptr<detail::TaskCore> core_;

    friend class TaskScope;
};

/// A task with a result: `await` gives it, or rethrows how the task failed. Copies share the
/// task, and every copy may await any number of times. A result that cannot be copied (a
/// std::unique_ptr) is moved out by the first await that gets it; a later one fails with
/// std::logic_error.
template <class T>
class Deferred : public Job {
public:
    using AwaitForResult = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

    Deferred() = default;

    /// Blocks until the task has ended and returns its result. Rethrows the task's failure; in a
    /// structured scope, a task cancelled because a sibling failed rethrows that failure. A task
    /// cancelled otherwise gives Cancelled when the calling task is cancelled as well (the
    /// cancellation is the caller's own), and the failure CancelledElsewhere when it is not.
    /// Throws Cancelled when the calling task is cancelled meanwhile, and the awaited task goes
    /// on.
    T await() const {
        if (!core_) throw std::logic_error("await of an empty Deferred");
        core_->checkWaitHere();
        core_->end().wait({});
        core_->rethrowUnlessSucceeded();
        if constexpr (!std::is_void_v<T>) return value();
    }

    /// Like await, but gives up after `limit` on `time`: then it returns no result (false for a
    /// task without one) and the task goes on running. The limit ends only this wait.
    AwaitForResult awaitFor(const TimeSource& time, std::chrono::nanoseconds limit) const {
        if (!core_) throw std::logic_error("await of an empty Deferred");
        if (!core_->end().wait(Deadline::after(time, limit))) return AwaitForResult{};
        core_->rethrowUnlessSucceeded();
        if constexpr (std::is_void_v<T>) {
            return true;
        } else {
            return value();
        }
    }

private:
    explicit Deferred(std::shared_ptr<detail::TaskResult<T>> core) noexcept
        : Job(std::move(core)) {}
    [[nodiscard]] const detail::TaskResult<T>& result() const {
        return static_cast<const detail::TaskResult<T>&>(*core_);
    }
    [[nodiscard]] T value() const {
        if constexpr (std::is_copy_constructible_v<T>) {
            return result().value();
        } else {
            return result().take();
        }
    }

    friend class TaskScope;
};

}  // namespace cartavo::util
