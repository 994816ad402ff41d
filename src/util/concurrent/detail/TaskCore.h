#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

#include "util/concurrent/Condition.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/LinkedStopSource.h"
#include "util/concurrent/detail/ScopeCore.h"

namespace cartavo::util::detail {

/// The shared state of one task: its stop source, how it ended, and the waits of join and await.
class TaskCore : public std::enable_shared_from_this<TaskCore> {
public:
    enum class Outcome : std::uint8_t { Pending, Succeeded, Failed, Cancelled };

    TaskCore(std::shared_ptr<ScopeCore> scope, bool reportsFailure) noexcept
        : scope_(std::move(scope)), reportsFailure_(reportsFailure) {}
    virtual ~TaskCore() = default;
    TaskCore(const TaskCore&) = delete;
    TaskCore& operator=(const TaskCore&) = delete;

    /// Enters the scope and posts the task to `on`; in a cancelled scope it ends at once instead.
    void start(Dispatcher& on);
    void cancel() noexcept { stop_.request_stop(); }

    /// Blocks until the task has ended: true, or false once `deadline` passed. Throws Cancelled
    /// when the waiting thread's own task is cancelled meanwhile.
    bool waitEnded(const Deadline& deadline) const;
    [[nodiscard]] Outcome outcome() const;
    /// After the end: nothing for success; the task's failure; for a task cancelled because a
    /// sibling in a structured scope failed, that failure; otherwise Cancelled.
    void rethrowUnlessSucceeded() const;

protected:
    virtual void invoke() = 0;
    virtual void releaseWork() noexcept = 0;

private:
    void run() noexcept;
    void finish(Outcome outcome, std::exception_ptr failure) noexcept;

    const std::shared_ptr<ScopeCore> scope_;
    const bool reportsFailure_;
    bool entered_ = false;
    std::stop_source stop_;
    std::optional<std::stop_callback<ForwardStop>> scopeLink_;
    mutable std::mutex mutex_;
    mutable Condition changed_;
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

protected:
    std::optional<Stored<R>> value_;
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
