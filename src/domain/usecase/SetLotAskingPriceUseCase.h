#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/model/LotAsking.h"
#include "domain/repository/LotRepository.h"

namespace cartavo::domain {

/// Sets the running lot's asking price, or removes it when `cents` is none. A plain call.
class SetLotAskingPriceUseCase {
public:
    explicit SetLotAskingPriceUseCase(LotRepository& lots) : lots_(lots) {}

    void invoke(std::optional<int64_t> cents, const std::string& currency) const {
        lots_.setAskingPrice(cents ? std::optional(LotAsking{.cents = *cents, .currency = currency})
                                   : std::nullopt);
    }

private:
    LotRepository& lots_;
};

}  // namespace cartavo::domain
