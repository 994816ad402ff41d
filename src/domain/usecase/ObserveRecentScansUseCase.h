#pragma once

#include <vector>

#include "domain/repository/AwaitingPriceRepository.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/ScannedGameRepository.h"
#include "domain/usecase/RecentScan.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// Every scan, newest first, with whether it is in the collection and whether it still waits
/// for a price (never once it has a snapshot). Returns at once; the stream combines the scans,
/// the owned items and the waiting set.
class ObserveRecentScansUseCase {
public:
    ObserveRecentScansUseCase(ScannedGameRepository& history, OwnedRepository& owned,
                              AwaitingPriceRepository& awaiting)
        : history_(history), owned_(owned), awaiting_(awaiting) {}

    [[nodiscard]] util::Flow<std::vector<RecentScan>> invoke() const;

private:
    ScannedGameRepository& history_;
    OwnedRepository& owned_;
    AwaitingPriceRepository& awaiting_;
};

}  // namespace cartavo::domain
