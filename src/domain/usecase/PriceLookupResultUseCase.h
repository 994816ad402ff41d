#pragma once

#include <cstdint>

#include "domain/model/LookupResult.h"
#include "domain/repository/ScannedGameRepository.h"

namespace cartavo::domain {

/// Turns a catalog search hit into a stored scan (through saveTyped, so an earlier photo-less
/// scan of the game is reused) so that it can be priced like a photographed game. The scan
/// carries the hit's title, platform name, region and year with confidence 1.0. Blocking and
/// cancellable.
class PriceLookupResultUseCase {
public:
    explicit PriceLookupResultUseCase(ScannedGameRepository& history) : history_(history) {}

    /// The identifier of the scan now showing the game.
    int64_t invoke(const LookupResult& result) const;

private:
    ScannedGameRepository& history_;
};

}  // namespace cartavo::domain
