#include "data/lot/ValueRefreshLogImpl.h"

#include "data/settings/SettingsKeys.h"

namespace cartavo::data {

void ValueRefreshLogImpl::clear() {
    store_.remove(SettingsKeys::OWN_VALUES_REFRESHED_AT);
}

std::optional<util::Instant> ValueRefreshLogImpl::lastRefreshedAt() {
    const auto millis = store_.getLong(SettingsKeys::OWN_VALUES_REFRESHED_AT);
    if (!millis) return std::nullopt;
    return util::Instant::fromEpochMilliseconds(*millis);
}

void ValueRefreshLogImpl::recordRefresh(util::Instant at) {
    store_.putLong(SettingsKeys::OWN_VALUES_REFRESHED_AT, at.toEpochMilliseconds());
}

}  // namespace cartavo::data
