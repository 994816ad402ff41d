#include "support/CallLog.h"

#include <algorithm>
#include <utility>

namespace cartavo::testing {

void CallLog::enter(std::string_view operation) {
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        calls_.emplace_back(operation);
        if (const auto it = hooks_.find(operation); it != hooks_.end()) hook = it->second;
    }
    if (hook) hook();
}

void CallLog::before(std::string operation, std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    hooks_.insert_or_assign(std::move(operation), std::move(hook));
}

void CallLog::fail(std::string operation, std::string message) {
    before(std::move(operation),
           [message = std::move(message)] { throw std::runtime_error(message); });
}

void CallLog::clearHooks() {
    std::lock_guard lock(mutex_);
    hooks_.clear();
}

std::vector<std::string> CallLog::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::size_t CallLog::count(std::string_view operation) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), operation));
}

}  // namespace cartavo::testing
