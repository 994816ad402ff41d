#pragma once

#include <cstdint>
#include <vector>

#include "domain/model/OwnedItem.h"
#include "domain/repository/OwnedRepository.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The owned items linked to one scan, oldest first, as a stream. Returns at once.
class ObserveOwnedForScanUseCase {
public:
    explicit ObserveOwnedForScanUseCase(OwnedRepository& owned) : owned_(owned) {}

    [[nodiscard]] util::Flow<std::vector<OwnedItem>> invoke(int64_t scannedGameId) const {
        return owned_.observeForScan(scannedGameId);
    }

private:
    OwnedRepository& owned_;
};

}  // namespace cartavo::domain
