#pragma once

#include <optional>

#include "domain/model/ValueTrend.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/SettingsRepository.h"
#include "util/concurrent/Flow.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::domain {

/// The collection's value trend over the last 30 days in the chosen market's currency; none
/// while there is no trend. The stream combines the items, their value history and the market;
/// "today" is read at each emission, so a new day alone emits nothing. Returns at once.
class ObserveOwnValueTrendUseCase {
public:
    ObserveOwnValueTrendUseCase(
        OwnedRepository& owned, SettingsRepository& settings, const util::Clock& clock,
        const util::TimeZoneProvider& timeZone = util::SystemTimeZoneProvider::instance())
        : owned_(owned), settings_(settings), clock_(clock), timeZone_(timeZone) {}

    [[nodiscard]] util::Flow<std::optional<ValueTrend>> invoke() const;

private:
    OwnedRepository& owned_;
    SettingsRepository& settings_;
    const util::Clock& clock_;
    const util::TimeZoneProvider& timeZone_;
};

}  // namespace cartavo::domain
