#pragma once

#include <stop_token>

namespace cartavo::util {

/// The stop token of the task that runs on the calling thread. TaskScope's task runner sets it
/// for the life of each task, and StopTokenScope sets it for a stretch of code; outside both it
/// is a token that never stops. Every blocking operation of the kit honours it: on entry and while
/// blocked, a stop request makes the operation throw Cancelled. A blocking call from outside the
/// kit (a network transfer, a foreign library's wait) goes through callOutside (OutsideCall.h),
/// which hooks the token to an abort and reports the aborted call as Cancelled.
[[nodiscard]] std::stop_token currentStopToken() noexcept;

/// Whether the current task has been asked to stop. Long loops without a blocking point check
/// this, or call checkCancelled().
[[nodiscard]] bool isCancelled() noexcept;

/// Throws Cancelled when the current task has been asked to stop.
void checkCancelled();

/// For a `catch (const Cancelled&)` where a cancellation crosses into other code (a task's end, a
/// stream's source, a callback): rethrows Cancelled when `own`, the token of the code that caught
/// it, has been stopped, so the cancellation is its own; otherwise throws CancelledElsewhere, the
/// failure a cancellation that is not the caller's becomes.
[[noreturn]] void passCancellation(const std::stop_token& own = currentStopToken());

/// Makes `token` the current task's token on this thread while alive and restores the previous
/// one after. With a default token, the code inside cannot be cancelled (for clean-up that must
/// finish, such as releasing a lock held by a cancelled task). Not movable; lives on the stack of
/// the thread that made it.
class StopTokenScope {
public:
    explicit StopTokenScope(std::stop_token token) noexcept;
    ~StopTokenScope();
    StopTokenScope(const StopTokenScope&) = delete;
    StopTokenScope& operator=(const StopTokenScope&) = delete;

private:
    std::stop_token previous_;
};

}  // namespace cartavo::util
