#pragma once

#include "domain/repository/LotRepository.h"

namespace cartavo::domain {

/// Ends the running lot. A plain call.
class EndLotUseCase {
public:
    explicit EndLotUseCase(LotRepository& lots) : lots_(lots) {}

    void invoke() const { lots_.endLot(); }

private:
    LotRepository& lots_;
};

}  // namespace cartavo::domain
