#include "data/lot/ValueRefreshLogImpl.h"

#include "data/settings/SettingsKeys.h"

namespace cartavo::data {

void ValueRefreshLogImpl::clear() {
    std::lock_guard lock(mutex_);
    ++clears_;
    store_.remove(SettingsKeys::OWN_VALUES_REFRESHED_AT);
}

uint64_t ValueRefreshLogImpl::clearCount() {
    std::lock_guard lock(mutex_);
    return clears_;
}

std::optional<util::Instant> ValueRefreshLogImpl::lastRefreshedAt() {
    const auto millis = store_.getLong(SettingsKeys::OWN_VALUES_REFRESHED_AT);
    if (!millis) return std::nullopt;
    return util::Instant::fromEpochMilliseconds(*millis);
}

bool ValueRefreshLogImpl::recordRefresh(util::Instant at, uint64_t clearCountAtStart) {
    std::lock_guard lock(mutex_);
    if (clears_ != clearCountAtStart) return false;
    store_.putLong(SettingsKeys::OWN_VALUES_REFRESHED_AT, at.toEpochMilliseconds());
    return true;
}

}  // namespace cartavo::data
