#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace cartavo::util {

/// How a blocking operation of the kit ends when the current task is cancelled (CurrentTask.h).
/// Deliberately not a std::exception: `catch (const std::exception&)` lets it through, so code
/// that turns failures into results never swallows a cancellation. Catch it only to clean up and
/// rethrow, or where a task ends.
///
/// The rule: a Cancelled means that the task running the code was cancelled. Where one crosses
/// into code whose own task was not cancelled (a task's end, an await, a stream's source, a
/// subscriber's callback, a time limit), the kit turns it into the failure CancelledElsewhere,
/// so it is reported instead of silently stopping code that nobody stopped.
class Cancelled final {
public:
    [[nodiscard]] const char* what() const noexcept { return "cancelled"; }
};

/// A cancellation that reached code whose own task was not cancelled: what it waited for was
/// cancelled by someone else (a task awaited after its scope was cancelled, a stream's source
/// stopped elsewhere, a Cancelled thrown where nothing was cancelled). For that code it is a
/// failure like any other, so it is a std::exception: it ends a stream or a task as a failure
/// and is reported, and "every failure except cancellation" handling takes it. Never confuse it
/// with the caller's own cancellation, which is always Cancelled.
class CancelledElsewhere final : public std::runtime_error {
public:
    CancelledElsewhere() : std::runtime_error("cancelled elsewhere") {}
};

/// The message of a failure that a task or a stream handed on (a std::exception), for a log.
[[nodiscard]] inline std::string describeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    }
}

/// Runs `work` on the calling thread and returns its result; when it fails with any error except
/// cancellation, returns `onFailure(error)` instead (where the error can be logged). Cancelled
/// passes through unchanged.
template <class Work, class OnFailure>
requires std::is_invocable_r_v<std::invoke_result_t<Work&>, OnFailure&, const std::exception&>
    std::invoke_result_t<Work&> recoverFailure(Work&& work, OnFailure&& onFailure) {
    try {
        return std::invoke(work);
    } catch (const std::exception& error) {
        return std::invoke(onFailure, error);
    }
}

/// recoverFailure with a fixed value: every failure of `work` except cancellation gives `fallback`.
template <class Work>
std::invoke_result_t<Work&> orFallback(Work&& work,
                                       std::type_identity_t<std::invoke_result_t<Work&>> fallback) {
    return recoverFailure(std::forward<Work>(work),
                          [&](const std::exception&) { return std::move(fallback); });
}

}  // namespace cartavo::util
