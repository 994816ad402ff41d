#include "domain/usecase/ObserveOwnSummaryUseCase.h"

#include <vector>

#include "util/concurrent/Combine.h"

namespace cartavo::domain {

util::Flow<OwnSummary> ObserveOwnSummaryUseCase::invoke() const {
    return util::combine(owned_.observeAll(), settings_.observeMarket(),
                         [](const std::vector<OwnedItem>& items, Market market) {
                             return OwnSummary::of(items, properties(market).currency);
                         });
}

OwnSummary ObserveOwnSummaryUseCase::initial() const {
    return OwnSummary::empty(properties(settings_.currentMarket()).currency);
}

}  // namespace cartavo::domain
