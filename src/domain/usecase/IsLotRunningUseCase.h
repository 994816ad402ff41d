#pragma once

#include "domain/repository/LotRepository.h"

namespace cartavo::domain {

/// Whether a lot is running: the first value of the lot's start. Blocking and cancellable.
class IsLotRunningUseCase {
public:
    explicit IsLotRunningUseCase(LotRepository& lots) : lots_(lots) {}

    [[nodiscard]] bool invoke() const { return lots_.observeActiveLotStart().first().has_value(); }

private:
    LotRepository& lots_;
};

}  // namespace cartavo::domain
