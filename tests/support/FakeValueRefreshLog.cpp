#include "support/FakeValueRefreshLog.h"

namespace cartavo::testing {

void FakeValueRefreshLog::clear() {
    calls_.enter("clear");
    std::lock_guard lock(mutex_);
    millis_.reset();
}

std::optional<util::Instant> FakeValueRefreshLog::lastRefreshedAt() {
    calls_.enter("lastRefreshedAt");
    std::lock_guard lock(mutex_);
    return millis_ ? std::optional(util::Instant::fromEpochMilliseconds(*millis_)) : std::nullopt;
}

void FakeValueRefreshLog::recordRefresh(util::Instant at) {
    calls_.enter("recordRefresh");
    std::lock_guard lock(mutex_);
    millis_ = at.toEpochMilliseconds();
}

}  // namespace cartavo::testing
