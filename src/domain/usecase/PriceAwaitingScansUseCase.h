#pragma once

#include <utility>

#include "domain/repository/AwaitingPriceRepository.h"
#include "domain/repository/ScannedGameRepository.h"
#include "domain/usecase/PriceScanUseCase.h"

namespace cartavo::domain {

/// One pass over the scans waiting for a price, newest identifier first. A scan that is gone or
/// already priced leaves the set without a request; the pass stops at the first scan still
/// waiting after its attempt, leaving the older ones for the next pass.
///
/// Blocking and cancellable. An error while pricing one scan is logged and the pass goes on (the
/// scan was noted already); errors reading the set or a scan end the pass; cancellation passes.
class PriceAwaitingScansUseCase {
public:
    PriceAwaitingScansUseCase(AwaitingPriceRepository& awaiting, ScannedGameRepository& history,
                              PriceScanUseCase priceScan)
        : awaiting_(awaiting), history_(history), priceScan_(std::move(priceScan)) {}

    /// True when the whole set was gone through, false when the pass stopped at a scan that is
    /// still waiting.
    bool invoke() const;

private:
    AwaitingPriceRepository& awaiting_;
    ScannedGameRepository& history_;
    PriceScanUseCase priceScan_;
};

}  // namespace cartavo::domain
