#pragma once

#include "domain/model/OwnedItem.h"
#include "domain/repository/OwnedRepository.h"

namespace cartavo::domain {

/// Saves an edited owned item; the repository may merge it into another item of the same game
/// when its condition changed to that item's. Blocking and cancellable.
class UpdateOwnedItemUseCase {
public:
    explicit UpdateOwnedItemUseCase(OwnedRepository& owned) : owned_(owned) {}

    void invoke(const OwnedItem& item) const { owned_.update(item); }

private:
    OwnedRepository& owned_;
};

}  // namespace cartavo::domain
