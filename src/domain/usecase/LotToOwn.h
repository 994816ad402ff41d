#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/model/ScannedGame.h"

namespace cartavo::domain {

/// What of the running lot is still to be added to the collection.
struct LotToOwn {
    /// The lot's scans neither in the collection nor added from this lot yet, newest first.
    std::vector<ScannedGame> toAdd;
    /// The lot's scans in the collection or added from this lot already.
    int32_t alreadyOwned = 0;

    bool operator==(const LotToOwn&) const = default;
};

/// "LotToOwn(toAdd=[ScannedGame(...)], alreadyOwned=2)".
[[nodiscard]] std::string toString(const LotToOwn& l);

}  // namespace cartavo::domain
