#include "util/concurrent/TaskScope.h"

#include "util/concurrent/CurrentTask.h"

namespace cartavo::util {

TaskScope TaskScope::supervisor(Dispatcher& dispatcher, FailureHandler onFailure) {
    return TaskScope(std::make_shared<detail::ScopeCore>(
        dispatcher, detail::ScopeCore::Kind::Supervisor, std::move(onFailure), currentStopToken()));
}

TaskScope TaskScope::structured(Dispatcher& dispatcher) {
    return TaskScope(std::make_shared<detail::ScopeCore>(
        dispatcher, detail::ScopeCore::Kind::Structured, nullptr, currentStopToken()));
}

TaskScope::~TaskScope() {
    end();
}

TaskScope& TaskScope::operator=(TaskScope&& other) noexcept {
    if (this != &other) {
        end();
        core_ = std::move(other.core_);
    }
    return *this;
}

void TaskScope::end() noexcept {
    if (!core_) return;
    core_->cancel();
    core_->waitIdle();
}

void TaskScope::join() {
    core_->waitIdle();
    if (auto failure = core_->firstFailure()) std::rethrow_exception(failure);
    // Tasks stopped by the caller's cancellation are no failure, but the caller must not go on
    // as if they had finished.
    checkCancelled();
}

}  // namespace cartavo::util
