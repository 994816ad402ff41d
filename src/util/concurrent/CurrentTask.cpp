#include "util/concurrent/CurrentTask.h"

#include <utility>

#include "util/concurrent/Cancelled.h"

namespace cartavo::util {
namespace {

thread_local std::stop_token current;

}  // namespace

std::stop_token currentStopToken() noexcept {
    return current;
}

bool isCancelled() noexcept {
    return current.stop_requested();
}

void checkCancelled() {
    if (current.stop_requested()) throw Cancelled();
}

void passCancellation(const std::stop_token& own) {
    if (own.stop_requested()) throw Cancelled();
    throw CancelledElsewhere();
}

StopTokenScope::StopTokenScope(std::stop_token token) noexcept
    : previous_(std::exchange(current, std::move(token))) {}

StopTokenScope::~StopTokenScope() {
    current = std::move(previous_);
}

}  // namespace cartavo::util
