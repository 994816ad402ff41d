#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

#include "util/concurrent/Condition.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/LinkedStopSource.h"
#include "util/concurrent/detail/ScopeCore.h"

namespace cartavo::util::detail {

/// How a task ended, and the waits for it. Kept apart from the task's result and failure: the
/// task's thread drops those before it announces the end here.
class TaskEnd {
public:
    enum class Outcome : std::uint8_t { Pending, Succeeded, Failed, Cancelled };

    void announce(Outcome outcome) noexcept;
    [[nodiscard]] Outcome outcome() const;
    /// Blocks until the end: true, or false once `deadline` passed. Throws Cancelled when the
    /// waiting thread's own task is cancelled meanwhile.
    bool wait(const Deadline& deadline) const;

private:
    mutable std::mutex mutex_;
    mutable Condition changed_;
    Outcome outcome_ = Outcome::Pending;
};

/// The shared state of one task: its stop source, its work and how it ended.
class TaskCore : public std::enable_shared_from_this<TaskCore> {
public:
    using Outcome = TaskEnd::Outcome;

    TaskCore(std::shared_ptr<ScopeCore> scope, bool reportsFailure) noexcept
        : scope_(std::move(scope)), reportsFailure_(reportsFailure) {}
    virtual ~TaskCore() = default;
    TaskCore(const TaskCore&) = delete;
    TaskCore& operator=(const TaskCore&) = delete;

    /// Enters the scope and posts the task to `on`; in a cancelled scope it ends at once instead.
    void start(Dispatcher& on);
    /// Asks the task to stop. A task that has not started ends at once, on the calling thread
    /// (its work is destroyed here), so that nobody waits for a dispatcher to run it: a task
    /// posted to the UI thread is cancelled by the UI thread without the UI thread running it.
    void cancel() noexcept;

    [[nodiscard]] const TaskEnd& end() const noexcept { return *end_; }
    /// Before a wait for the end: in debug builds, asserts when the wait is on the UI thread and
    /// the task, not ended, runs on the UI thread's dispatcher (it would wait for itself).
    void checkWaitHere() const noexcept;
    /// After the end: nothing for success; the task's failure; for a task cancelled because a
    /// sibling in a structured scope failed, that failure; otherwise Cancelled when the calling
    /// task is cancelled too, and CancelledElsewhere when it is not.
    void rethrowUnlessSucceeded() const;

protected:
    virtual void invoke() = 0;
    virtual void releaseWork() noexcept = 0;

private:
    enum class Phase : std::uint8_t { Queued, Running, Ended };
    struct CancelOnStop {
        TaskCore* task;
        void operator()() const noexcept { task->cancel(); }
    };

    static void run(std::shared_ptr<TaskCore> self) noexcept;
    // Releases the work, records the outcome and hands the failure to the scope, with the task
    // still counted as held by this thread: a capture or a failure handler that ends the scope
    // then waits for the scope's other tasks only.
    void settle(Outcome outcome, const std::exception_ptr& failure) noexcept;

    const std::shared_ptr<ScopeCore> scope_;
    const std::shared_ptr<TaskEnd> end_ = std::make_shared<TaskEnd>();
    const bool reportsFailure_;
    // The UI thread's dispatcher when the task runs there; known in debug builds only.
    const MainDispatcher* main_ = nullptr;
    std::stop_source stop_;
    // Whoever moves the task out of Queued runs it (the dispatcher) or ends it unstarted (a
    // cancel); the other one does nothing.
    std::atomic<Phase> phase_{Phase::Queued};
    std::optional<std::stop_callback<CancelOnStop>> scopeLink_;
    // Written by the task's thread before the end is announced, read after.
    Outcome outcome_ = Outcome::Pending;
    std::exception_ptr failure_;
};

template <class R>
using Stored = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

/// A task with a result of type R (std::monostate stands for void).
template <class R>
class TaskResult : public TaskCore {
public:
    using TaskCore::TaskCore;
    /// Valid once the task succeeded.
    [[nodiscard]] const Stored<R>& value() const { return *value_; }
    /// Moves out a result that cannot be copied, once; valid once the task succeeded.
    [[nodiscard]] Stored<R> take() const {
        if (taken_.exchange(true, std::memory_order_acq_rel)) {
            throw std::logic_error("the task's result was handed out already");
        }
        return std::move(*value_);
    }

protected:
    // Written by the task before its end is announced; take() moves it out after.
    mutable std::optional<Stored<R>> value_;
    mutable std::atomic<bool> taken_{false};
};

template <class R, class Work>
class Task final : public TaskResult<R> {
public:
    Task(std::shared_ptr<ScopeCore> scope, bool reportsFailure, Work work)
        : TaskResult<R>(std::move(scope), reportsFailure), work_(std::move(work)) {}

private:
    void invoke() override {
        if constexpr (std::is_void_v<R>) {
            std::invoke(*work_);
            this->value_.emplace();
        } else {
            this->value_.emplace(std::invoke(*work_));
        }
    }
    void releaseWork() noexcept override { work_.reset(); }

    std::optional<Work> work_;
};

}  // namespace cartavo::util::detail
