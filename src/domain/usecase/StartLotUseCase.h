#pragma once

#include "domain/repository/LotRepository.h"
#include "util/time/Clock.h"

namespace cartavo::domain {

/// Starts a lot now, forgetting any earlier one. A plain call.
class StartLotUseCase {
public:
    StartLotUseCase(LotRepository& lots, const util::Clock& clock) : lots_(lots), clock_(clock) {}

    void invoke() const { lots_.startLot(clock_.now()); }

private:
    LotRepository& lots_;
    const util::Clock& clock_;
};

}  // namespace cartavo::domain
