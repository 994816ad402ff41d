#pragma once

#include <vector>

#include "domain/model/OwnedItem.h"
#include "domain/repository/OwnedRepository.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// Every owned item, newest first, as a stream of the stored collection. Returns at once.
class ObserveOwnedItemsUseCase {
public:
    explicit ObserveOwnedItemsUseCase(OwnedRepository& owned) : owned_(owned) {}

    [[nodiscard]] util::Flow<std::vector<OwnedItem>> invoke() const { return owned_.observeAll(); }

private:
    OwnedRepository& owned_;
};

}  // namespace cartavo::domain
