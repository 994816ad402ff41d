#pragma once

#include <cstdint>

#include "domain/repository/OwnedRepository.h"

namespace cartavo::domain {

/// Removes an owned item with its value history (and its photo when nothing else uses it).
/// Blocking and cancellable.
class RemoveOwnedItemUseCase {
public:
    explicit RemoveOwnedItemUseCase(OwnedRepository& owned) : owned_(owned) {}

    void invoke(int64_t id) const { owned_.remove(id); }

private:
    OwnedRepository& owned_;
};

}  // namespace cartavo::domain
