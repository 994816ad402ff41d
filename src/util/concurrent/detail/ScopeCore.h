#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "util/concurrent/Condition.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/LinkedStopSource.h"

namespace cartavo::util::detail {

/// In debug builds, ends the process with `what` on standard error: a wait on the UI thread for
/// work that only the UI thread can run, which would never end. Release builds never call it.
[[noreturn]] void failWaitOnUiThread(const char* what) noexcept;

/// How many tasks of a scope are running. Kept apart from the failures so that a task's thread,
/// once it announces its end, holds nothing that could free an exception another thread reads.
class ScopeCount {
public:
    /// `main`: the UI thread's dispatcher when the task runs there (debug builds only).
    void enter(const MainDispatcher* main);
    void leave(bool onMain) noexcept;
    /// Waits, without being cancellable, until at most `running` tasks are left. In debug
    /// builds, asserts when called on the UI thread while more of the tasks left wait for the UI
    /// thread than `running` (the tasks this thread holds).
    void waitUntilAtMost(std::size_t running);

private:
    std::mutex mutex_;
    Condition changed_;
    std::size_t active_ = 0;
    std::size_t onMain_ = 0;
    const MainDispatcher* main_ = nullptr;
};

/// The shared state of a TaskScope: its stop source, its count of running tasks, and what
/// happens to their failures. Tasks keep it alive, so a task may end after its owner is gone.
class ScopeCore {
public:
    enum class Kind : std::uint8_t { Supervisor, Structured };
    using FailureHandler = std::function<void(std::exception_ptr)>;

    ScopeCore(Dispatcher& dispatcher, Kind kind, FailureHandler onFailure,
              const std::stop_token& parent);
    ScopeCore(const ScopeCore&) = delete;
    ScopeCore& operator=(const ScopeCore&) = delete;

    [[nodiscard]] Dispatcher& dispatcher() const noexcept { return dispatcher_; }
    [[nodiscard]] std::stop_token token() const noexcept { return stop_.get_token(); }
    void cancel() noexcept { stop_.request_stop(); }
    [[nodiscard]] bool isCancelled() const noexcept { return stop_.stop_requested(); }

    /// Counts one more task, unless the scope is cancelled (false: the task must not run).
    bool enter(const MainDispatcher* main);
    [[nodiscard]] const std::shared_ptr<ScopeCount>& count() const noexcept { return count_; }
    /// Takes the failure of an ending task: a structured scope cancels itself at its first
    /// failure; a supervisor hands failures of launched tasks to its handler.
    void takeFailure(const std::exception_ptr& failure, bool reportsFailure) noexcept;
    /// Waits, without being cancellable, until no task is left but those this thread holds (the
    /// task it runs, or one it is ending).
    void waitIdle();
    [[nodiscard]] std::exception_ptr firstFailure() const;

    /// Marks the calling thread as holding a task of `scope` while alive: running it, or ending
    /// it. Nests: a thread may hold several tasks, of one scope or of several.
    class Running {
    public:
        explicit Running(const ScopeCore* scope) noexcept;
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

        /// How many tasks of `scope` the calling thread holds.
        [[nodiscard]] static std::size_t heldHere(const ScopeCore* scope) noexcept;

    private:
        const ScopeCore* const scope_;
        const Running* const previous_;
    };

private:
    Dispatcher& dispatcher_;
    const Kind kind_;
    const FailureHandler onFailure_;
    std::stop_source stop_;
    std::optional<std::stop_callback<ForwardStop>> parentLink_;
    const std::shared_ptr<ScopeCount> count_ = std::make_shared<ScopeCount>();
    mutable std::mutex mutex_;
    std::exception_ptr firstFailure_;
};

}  // namespace cartavo::util::detail
