#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/model/OwnedCopy.h"
#include "domain/pricing/PriceAnalysis.h"
#include "domain/repository/OwnedRepository.h"

namespace cartavo::domain {

/// Adds a copy of a scanned game to the collection, valued at the suggested list price of the
/// copy's condition when the analysis has one (in the analysis market's currency; without an
/// analysis, no value and the copy's paid currency). Blocking and cancellable; fails when the
/// scan does not exist.
class OwnScannedGameUseCase {
public:
    explicit OwnScannedGameUseCase(OwnedRepository& owned) : owned_(owned) {}

    /// The identifier of the owned item that holds the copy.
    int64_t invoke(int64_t scannedGameId, const OwnedCopy& copy,
                   const std::optional<PriceAnalysis>& analysis, std::optional<int64_t> igdbId,
                   const std::optional<std::string>& coverImageId) const;

private:
    OwnedRepository& owned_;
};

}  // namespace cartavo::domain
