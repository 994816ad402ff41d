#include "domain/usecase/ObserveOwnValueTrendUseCase.h"

#include <vector>

#include "domain/model/ValueHistory.h"
#include "util/concurrent/Combine.h"

namespace cartavo::domain {

util::Flow<std::optional<ValueTrend>> ObserveOwnValueTrendUseCase::invoke() const {
    // The clock and the zone provider live for the process; the stream may outlive this use case.
    return util::combine(
        owned_.observeAll(), owned_.observeValueHistory(), settings_.observeMarket(),
        [clock = &clock_, timeZone = &timeZone_](const std::vector<OwnedItem>& items,
                                                 const OwnedRepository::ValueHistoryMap& history,
                                                 Market market) {
            const util::LocalDate today = timeZone->current().localDate(clock->now());
            return ValueHistory::trend(items, history, today, ValueHistory::TREND_DAYS,
                                       properties(market).currency);
        });
}

}  // namespace cartavo::domain
