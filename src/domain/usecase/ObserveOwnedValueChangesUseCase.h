#pragma once

#include <cstdint>
#include <map>

#include "domain/model/ValueChange.h"
#include "domain/repository/OwnedRepository.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The value change of each owned item of one scan that has one (two or more points in its
/// currency), keyed by item identifier, as a stream of the items and their history. Returns at
/// once.
class ObserveOwnedValueChangesUseCase {
public:
    explicit ObserveOwnedValueChangesUseCase(OwnedRepository& owned) : owned_(owned) {}

    [[nodiscard]] util::Flow<std::map<int64_t, ValueChange>> invoke(int64_t scannedGameId) const;

private:
    OwnedRepository& owned_;
};

}  // namespace cartavo::domain
