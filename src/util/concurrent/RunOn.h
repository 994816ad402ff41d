#pragma once

#include <stop_token>
#include <type_traits>
#include <utility>

#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::util {

/// Runs `work` on a thread of `on` and blocks until it has ended, returning its result or
/// rethrowing how it ended. The work follows the caller's cancellation: cancelling the calling
/// task cancels the work, and this returns (throwing Cancelled) only once the work has
/// ended, so clean-up inside it has finished by then. Work that completed is never reported as
/// cancelled. Never run work on the UI thread from the UI thread this way: it would wait for
/// itself (debug builds assert).
template <class Work>
std::invoke_result_t<std::decay_t<Work>&> runOn(Dispatcher& on, Work&& work) {
    auto scope = TaskScope::structured(on);
    auto result = scope.async(std::forward<Work>(work));
    // Once the work has ended, take its outcome as it is, whatever happened to the caller since.
    StopTokenScope settled{std::stop_token()};
    scope.join();
    // Only the caller's cancellation reaches the work.
    if (result.isCancelled()) throw Cancelled();
    return result.await();
}

}  // namespace cartavo::util
