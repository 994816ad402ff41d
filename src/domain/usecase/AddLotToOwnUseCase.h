#pragma once

#include <cstdint>
#include <optional>

#include "domain/model/LotSummary.h"
#include "domain/repository/LotRepository.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/usecase/FindCoverImageUseCase.h"
#include "domain/usecase/LotToOwn.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// Moves the games of a running lot into the collection. `observe` tells which of the lot's
/// scans are still to be added; `invoke` adds each of them, oldest first, as one owned copy
/// whose price paid is its share of the lot's asking price (split over the whole lot), valued at
/// its snapshot when that is in the lot's currency.
///
/// Safe to repeat: each scan is marked added just before its copy is stored and unmarked again
/// when storing fails or is cancelled, so a run that ends part-way leaves every scan either
/// added and marked or neither, and a repeated run adds only the rest.
///
/// observe returns at once (its stream combines the lot, the scans added from it and the owned
/// items); invoke blocks and is cancellable. Failures (std::exception) and util::Cancelled reach
/// the caller unchanged; the scans added before stay added.
class AddLotToOwnUseCase {
public:
    AddLotToOwnUseCase(LotRepository& lots, OwnedRepository& owned,
                       FindCoverImageUseCase& findCover)
        : lots_(lots), owned_(owned), findCover_(findCover) {}

    [[nodiscard]] util::Flow<std::optional<LotToOwn>> observe(
        const util::Flow<std::optional<LotSummary>>& lot) const;
    /// The number of scans added.
    int32_t invoke(const LotSummary& lot) const;

private:
    LotRepository& lots_;
    OwnedRepository& owned_;
    FindCoverImageUseCase& findCover_;
};

}  // namespace cartavo::domain
