#include "util/concurrent/detail/TaskCore.h"

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::util::detail {

void TaskEnd::announce(Outcome outcome) noexcept {
    std::lock_guard lock(mutex_);
    outcome_ = outcome;
    changed_.notifyAll();
}

TaskEnd::Outcome TaskEnd::outcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

bool TaskEnd::wait(const Deadline& deadline) const {
    std::unique_lock lock(mutex_);
    return changed_.wait(
        lock, [&] { return outcome_ != Outcome::Pending; }, deadline);
}

void TaskCore::start(Dispatcher& on) {
#ifndef NDEBUG
    main_ = dynamic_cast<const MainDispatcher*>(&on);
#endif
    if (!scope_->enter(main_)) {
        phase_.store(Phase::Ended, std::memory_order_relaxed);
        releaseWork();
        outcome_ = Outcome::Cancelled;
        end_->announce(Outcome::Cancelled);
        return;
    }
    // Ends the task at once when the scope is cancelled meanwhile, before or after the post.
    scopeLink_.emplace(scope_->token(), CancelOnStop{this});
    if (phase_.load(std::memory_order_acquire) != Phase::Queued) return;
    on.post([self = shared_from_this()]() mutable { run(std::move(self)); });
}

void TaskCore::cancel() noexcept {
    stop_.request_stop();
    Phase expected = Phase::Queued;
    if (!phase_.compare_exchange_strong(expected, Phase::Ended, std::memory_order_acq_rel)) return;
    // Alive meanwhile: the caller holds a handle, or this runs inside scopeLink_, whose
    // destruction waits for it.
    settle(Outcome::Cancelled, nullptr);
    end_->announce(Outcome::Cancelled);
    scope_->count()->leave(main_ != nullptr);
}

void TaskCore::checkWaitHere() const noexcept {
#ifndef NDEBUG
    if (main_ != nullptr && end_->outcome() == Outcome::Pending && main_->isMainThread()) {
        failWaitOnUiThread("Job");
    }
#endif
}

void TaskCore::settle(Outcome outcome, const std::exception_ptr& failure) noexcept {
    ScopeCore::Running holding(scope_.get());
    releaseWork();
    outcome_ = outcome;
    failure_ = failure;
    scope_->takeFailure(failure, reportsFailure_);
}

void TaskCore::run(std::shared_ptr<TaskCore> self) noexcept {
    Phase expected = Phase::Queued;
    if (!self->phase_.compare_exchange_strong(expected, Phase::Running,
                                              std::memory_order_acq_rel)) {
        // Cancelled before it started. A cancel that came through the scope's stop may still
        // be ending the task on another thread, with nobody else holding it: wait for that
        // before this last handle can destroy the task under it.
        self->scopeLink_.reset();
        return;
    }
    Outcome outcome = Outcome::Cancelled;
    std::exception_ptr failure;
    const std::stop_token token = self->stop_.get_token();
    if (!token.stop_requested()) {
        StopTokenScope bind(token);
        ScopeCore::Running running(self->scope_.get());
        // Failures are std::exceptions; anything else thrown is a defect and ends the process.
        try {
            self->invoke();
            outcome = Outcome::Succeeded;
        } catch (const Cancelled&) {
            // A cancellation is the task's own only when the task was cancelled.
            if (token.stop_requested()) {
                outcome = Outcome::Cancelled;
            } else {
                outcome = Outcome::Failed;
                failure = std::make_exception_ptr(CancelledElsewhere());
            }
        } catch (const std::exception&) {
            outcome = Outcome::Failed;
            failure = std::current_exception();
        }
    }
    self->scopeLink_.reset();
    // The work's captures go before anyone can see the end, so that nothing outlives the scope.
    self->settle(outcome, failure);
    self->phase_.store(Phase::Ended, std::memory_order_release);
    // Drop every reference that can hold the failure before announcing the end: the last one to
    // go is then released either here, before anyone reads the failure, or by a reader.
    failure = nullptr;
    const std::shared_ptr<TaskEnd> end = self->end_;
    const std::shared_ptr<ScopeCount> count = self->scope_->count();
    const bool onMain = self->main_ != nullptr;
    self.reset();
    end->announce(outcome);
    count->leave(onMain);
}

void TaskCore::rethrowUnlessSucceeded() const {
    if (outcome_ == Outcome::Succeeded) return;
    if (failure_) std::rethrow_exception(failure_);
    if (auto sibling = scope_->firstFailure()) std::rethrow_exception(sibling);
    passCancellation();  // Cancelled for a cancelled caller, CancelledElsewhere otherwise
}

}  // namespace cartavo::util::detail
