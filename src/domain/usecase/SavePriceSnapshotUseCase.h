#pragma once

#include <cstdint>
#include <string>

#include "domain/model/ItemCondition.h"
#include "domain/repository/ScannedGameRepository.h"
#include "util/time/Clock.h"

namespace cartavo::domain {

/// Stamps a scan with the price it was last shown at, replacing any earlier snapshot. Blocking
/// and cancellable like the repository; nothing is caught.
class SavePriceSnapshotUseCase {
public:
    SavePriceSnapshotUseCase(ScannedGameRepository& history, const util::Clock& clock)
        : history_(history), clock_(clock) {}

    void invoke(int64_t id, int64_t cents, ItemCondition condition,
                const std::string& currency) const;

private:
    ScannedGameRepository& history_;
    const util::Clock& clock_;
};

}  // namespace cartavo::domain
