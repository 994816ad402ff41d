#pragma once

#include <optional>
#include <utility>

#include "domain/model/ScannedGame.h"
#include "domain/repository/PricingRepository.h"
#include "domain/usecase/AwaitingPriceUseCase.h"
#include "domain/usecase/SavePriceSnapshotUseCase.h"
#include "domain/usecase/ScanPrice.h"

namespace cartavo::domain {

/// Prices one stored scan: asks the sources, notes the attempt with the waiting rule, and stores
/// the suggested list price of the scan's condition (its detected one, else the analysis'
/// default) as the scan's snapshot.
///
/// Blocking and cancellable. A failing price request is noted as an attempt without prices and
/// then rethrown (a std::exception); so is a failing store of the snapshot, so that the scan
/// waits for the next pass. Cancellation, of the request or of the store, passes through as
/// util::Cancelled without a note: the scan stays unpriced and keeps its place in the waiting set
/// only if it had one, so a scan that was not waiting is then not waiting either.
class PriceScanUseCase {
public:
    PriceScanUseCase(PricingRepository& pricing, SavePriceSnapshotUseCase savePriceSnapshot,
                     AwaitingPriceUseCase awaitingPrice)
        : pricing_(pricing),
          savePriceSnapshot_(std::move(savePriceSnapshot)),
          awaitingPrice_(std::move(awaitingPrice)) {}

    /// The price stored; none when the answer holds no suggestion for the scan's condition (then
    /// nothing is stored).
    [[nodiscard]] std::optional<ScanPrice> invoke(const ScannedGame& scan) const;

private:
    PricingRepository& pricing_;
    SavePriceSnapshotUseCase savePriceSnapshot_;
    AwaitingPriceUseCase awaitingPrice_;
};

}  // namespace cartavo::domain
