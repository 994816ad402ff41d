#include "support/FakeValueRefreshLog.h"

namespace cartavo::testing {

void FakeValueRefreshLog::clear() {
    calls_.enter("clear");
    std::lock_guard lock(mutex_);
    millis_.reset();
    ++clears_;
}

uint64_t FakeValueRefreshLog::clearCount() {
    calls_.enter("clearCount");
    std::lock_guard lock(mutex_);
    return clears_;
}

std::optional<util::Instant> FakeValueRefreshLog::lastRefreshedAt() {
    calls_.enter("lastRefreshedAt");
    std::lock_guard lock(mutex_);
    return millis_ ? std::optional(util::Instant::fromEpochMilliseconds(*millis_)) : std::nullopt;
}

bool FakeValueRefreshLog::recordRefresh(util::Instant at, uint64_t clearCountAtStart) {
    calls_.enter("recordRefresh");
    std::lock_guard lock(mutex_);
    if (clears_ != clearCountAtStart) return false;
    millis_ = at.toEpochMilliseconds();
    return true;
}

void FakeValueRefreshLog::put(std::optional<util::Instant> at) {
    std::lock_guard lock(mutex_);
    millis_ = at ? std::optional(at->toEpochMilliseconds()) : std::nullopt;
}

}  // namespace cartavo::testing
