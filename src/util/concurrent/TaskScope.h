#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/detail/ScopeCore.h"
#include "util/concurrent/detail/TaskCore.h"

namespace cartavo::util {

/// Owns the tasks it starts: `launch` gives a Job, `async` a Deferred whose await gives the
/// result. Each task runs on a thread of its dispatcher with the task's own stop token as the
/// current one (CurrentTask.h); cancelling the scope, or the task that made it, stops every task.
/// A task ends by returning, by throwing a std::exception (a failure) or by throwing Cancelled
/// once it has been cancelled. A Cancelled from a task that nobody cancelled is not its own: the
/// task fails with CancelledElsewhere, which its scope reports like any failure.
///
/// Two kinds:
/// - supervisor: tasks fail alone. A failure of a launched task goes to the scope's failure
///   handler (by default the "TaskScope" log); a failure of an async task waits in its Deferred.
///   For the application scope and view-model scopes.
/// - structured: the first failure of any task cancels the scope and all its tasks, and join()
///   rethrows it. For splitting one operation into parallel parts (see `parallel` below).
///
/// Destroying the scope cancels it and waits until every task has ended, so that nothing a task
/// uses can be gone before it ends; a task's callable is destroyed before its end is announced.
/// A task that has not started when it is cancelled ends at once, on the cancelling thread, and
/// never runs: its dispatcher is not needed for it to end. Destroying (or joining) a scope from
/// one of its own tasks waits for the other tasks only; so does the end of a scope that a task's
/// own captures or the failure handler bring about while the task ends.
/// A scope made while a task runs on this thread follows that task's cancellation.
///
/// Thread contract: every member may be called from any thread. The destructor blocks while
/// running tasks see their cancellation and unwind; on the UI thread that is short, since tasks
/// not yet started (those posted to the UI thread included) end at once. join() waits for the
/// tasks to finish their work, so it is for worker threads: on the UI thread, joining a scope
/// with a task on the UI thread's dispatcher would wait for itself, and debug builds assert
/// (as they do for such a Job::join or await, and for runOn of the UI thread from itself).
class TaskScope {
public:
    using FailureHandler = std::function<void(std::exception_ptr)>;

    /// `onFailure` runs on the failed task's thread before the task counts as ended; it must not
    /// throw. Without one, failures are logged.
    [[nodiscard]] static TaskScope supervisor(Dispatcher& dispatcher,
                                              FailureHandler onFailure = {});
    [[nodiscard]] static TaskScope structured(Dispatcher& dispatcher);

    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    /// A moved-from scope may only be destroyed or assigned to. Assigning ends the scope held
    /// before as the destructor does.
    TaskScope(TaskScope&& other) noexcept = default;
    TaskScope& operator=(TaskScope&& other) noexcept;

    /// Starts `work` on the scope's dispatcher, or on `on`. In a cancelled scope the work never
    /// runs and the job is cancelled at once. Launched on the UI thread's dispatcher, it is how
    /// a view model's task hands a result to the UI thread: it runs only while the scope lives,
    /// since ending the scope ends the tasks that have not started, so it never reaches a view
    /// model that is gone (a plain post to the dispatcher would).
    template <class Work>
    Job launch(Work&& work) {
        return launch(core_->dispatcher(), std::forward<Work>(work));
    }
    template <class Work>
    Job launch(Dispatcher& on, Work&& work) {
        return Job(start(on, std::forward<Work>(work), true));
    }

    template <class Work>
    [[nodiscard]] auto async(Work&& work) {
        return async(core_->dispatcher(), std::forward<Work>(work));
    }
    template <class Work>
    [[nodiscard]] auto async(Dispatcher& on, Work&& work) {
        using R = std::invoke_result_t<std::decay_t<Work>&>;
        return Deferred<R>(start(on, std::forward<Work>(work), false));
    }

    /// Asks every task, running or queued, to stop; later launches never run. Returns at once.
    void cancel() noexcept { core_->cancel(); }
    [[nodiscard]] bool isCancelled() const noexcept { return core_->isCancelled(); }
    [[nodiscard]] std::stop_token stopToken() const noexcept { return core_->token(); }

    /// Blocks until every task started so far has ended; the wait itself is not cut short, since
    /// the tasks follow the cancellation of the caller themselves. A structured scope then
    /// rethrows its first failure; otherwise, when the calling task has been cancelled, join
    /// throws Cancelled once the tasks have ended.
    void join();

private:
    explicit TaskScope(std::shared_ptr<detail::ScopeCore> core) noexcept : core_(std::move(core)) {}
    void end() noexcept;

    template <class Work>
    auto start(Dispatcher& on, Work&& work, bool reportsFailure) {
        using W = std::decay_t<Work>;
        using R = std::invoke_result_t<W&>;
        auto task =
            std::make_shared<detail::Task<R, W>>(core_, reportsFailure, std::forward<Work>(work));
        task->start(on);
        return std::shared_ptr<detail::TaskResult<R>>(std::move(task));
    }

    std::shared_ptr<detail::ScopeCore> core_;
};

/// Runs every callable at once on `on`, in a structured scope, and returns their results in
/// order (std::monostate for a callable without one). The first failure cancels the others and
/// is rethrown once they have ended; a cancellation of the caller cancels them all and ends in
/// Cancelled. The calling thread waits for them, so it must not be a thread of `on` when `on`
/// is a fixed pool; Dispatchers::io() suits any caller.
template <class... Work>
requires(sizeof...(Work) >= 2) auto parallel(Dispatcher& on, Work&&... work) {
    auto scope = TaskScope::structured(on);
    auto deferred = std::make_tuple(scope.async(std::forward<Work>(work))...);
    scope.join();
    return std::apply(
        [](const auto&... each) {
            return std::make_tuple([&] {
                using T = decltype(each.await());
                if constexpr (std::is_void_v<T>) {
                    each.await();
                    return std::monostate{};
                } else {
                    return each.await();
                }
            }()...);
        },
        deferred);
}

}  // namespace cartavo::util
