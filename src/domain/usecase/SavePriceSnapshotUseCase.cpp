#include "domain/usecase/SavePriceSnapshotUseCase.h"

namespace cartavo::domain {

void SavePriceSnapshotUseCase::invoke(int64_t id, int64_t cents, ItemCondition condition,
                                      const std::string& currency) const {
    history_.savePriceSnapshot(id, PriceSnapshot{.cents = cents,
                                                 .condition = condition,
                                                 .pricedAt = clock_.now(),
                                                 .currency = currency});
}

}  // namespace cartavo::domain
