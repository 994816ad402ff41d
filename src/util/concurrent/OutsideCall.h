#pragma once

#include <exception>
#include <functional>
#include <stop_token>
#include <type_traits>
#include <utility>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::util {

/// Runs a blocking call from outside the kit (a network transfer, a foreign library's wait) so
/// that it honours the current task's cancellation the way the kit's own waits do:
///
///     return callOutside([&] { return transfer.perform(); }, [&] { transfer.abort(); });
///
/// While `call` runs, a stop request of the current token runs `abort`, on the thread that
/// cancels (a task's canceller, or an io job for a time limit), possibly while the call is still
/// starting or already ending; `abort` must be safe then and must not throw. A failure of the
/// call once the token has stopped was caused by the abort, so it becomes Cancelled, which a
/// time limit then reports as TimeoutError and a task as its cancellation. A call that
/// completes gives its result even when the token stopped meanwhile. When the token has stopped
/// already, throws Cancelled without calling.
template <class Call, class Abort>
std::invoke_result_t<Call&> callOutside(Call&& call, Abort&& abort) {
    const std::stop_token token = currentStopToken();
    if (token.stop_requested()) throw Cancelled();
    std::stop_callback hook(token, std::forward<Abort>(abort));
    try {
        return std::invoke(call);
    } catch (const std::exception&) {
        if (token.stop_requested()) throw Cancelled();
        throw;
    }
}

}  // namespace cartavo::util
