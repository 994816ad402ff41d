#pragma once

#include <cstdint>

#include "domain/model/OwnedItem.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/ScannedGameRepository.h"

namespace cartavo::domain {

/// The scan whose price page shows an owned item: its linked scan while that exists; otherwise a
/// new photo-less scan of the item's game, verified by the user and linked to the item.
/// Blocking and cancellable.
class ScanForOwnedItemUseCase {
public:
    ScanForOwnedItemUseCase(OwnedRepository& owned, ScannedGameRepository& history)
        : owned_(owned), history_(history) {}

    int64_t invoke(const OwnedItem& item) const;

private:
    OwnedRepository& owned_;
    ScannedGameRepository& history_;
};

}  // namespace cartavo::domain
