#pragma once

#include <optional>
#include <string>

#include "domain/model/GamePricing.h"
#include "domain/model/RecognizedGame.h"
#include "domain/repository/PricingRepository.h"

namespace cartavo::domain {

/// Asks both price sources about one game and hands back their merged answer, unchanged.
/// Blocking and cancellable like PricingRepository::pricesFor; its errors pass through.
class GetPricingForGameUseCase {
public:
    explicit GetPricingForGameUseCase(PricingRepository& pricing) : pricing_(pricing) {}

    [[nodiscard]] GamePricing invoke(const RecognizedGame& game,
                                     const std::optional<std::string>& barcode) const {
        return pricing_.pricesFor(game, barcode);
    }

private:
    PricingRepository& pricing_;
};

}  // namespace cartavo::domain
