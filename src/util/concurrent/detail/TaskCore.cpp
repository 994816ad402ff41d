#include "util/concurrent/detail/TaskCore.h"

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::util::detail {

void TaskCore::start(Dispatcher& on) {
    if (!scope_->enter()) {
        finish(Outcome::Cancelled, nullptr);
        return;
    }
    entered_ = true;
    scopeLink_.emplace(scope_->token(), ForwardStop{stop_});
    on.post([self = shared_from_this()] { self->run(); });
}

void TaskCore::run() noexcept {
    Outcome outcome = Outcome::Cancelled;
    std::exception_ptr failure;
    const std::stop_token token = stop_.get_token();
    if (!token.stop_requested()) {
        StopTokenScope bind(token);
        ScopeCore::Running running(scope_.get());
        // Failures are std::exceptions; anything else thrown is a defect and ends the process.
        try {
            invoke();
            outcome = Outcome::Succeeded;
        } catch (const Cancelled&) {
            outcome = Outcome::Cancelled;
        } catch (const std::exception&) {
            outcome = Outcome::Failed;
            failure = std::current_exception();
        }
    }
    finish(outcome, failure);
}

void TaskCore::finish(Outcome outcome, std::exception_ptr failure) noexcept {
    // The work's captures go before anyone can see the end, so that nothing outlives the scope.
    releaseWork();
    scopeLink_.reset();
    {
        std::lock_guard lock(mutex_);
        outcome_ = outcome;
        failure_ = failure;
        changed_.notifyAll();
    }
    if (entered_) scope_->leave(failure, reportsFailure_);
}

bool TaskCore::waitEnded(const Deadline& deadline) const {
    std::unique_lock lock(mutex_);
    return changed_.wait(
        lock, [&] { return outcome_ != Outcome::Pending; }, deadline);
}

TaskCore::Outcome TaskCore::outcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

void TaskCore::rethrowUnlessSucceeded() const {
    Outcome outcome;
    std::exception_ptr failure;
    {
        std::lock_guard lock(mutex_);
        outcome = outcome_;
        failure = failure_;
    }
    if (outcome == Outcome::Succeeded) return;
    if (failure) std::rethrow_exception(failure);
    if (auto sibling = scope_->firstFailure()) std::rethrow_exception(sibling);
    throw Cancelled();
}

}  // namespace cartavo::util::detail
