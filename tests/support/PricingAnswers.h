#pragma once

#include <cstdint>
#include <map>

#include "domain/model/GamePricing.h"
#include "domain/model/ItemCondition.h"
#include "domain/model/Market.h"

namespace cartavo::testing {

// Pricing answers as the price sources give them, for tests that feed FakePricingRepository.

/// Both sources asked; the guide knew a price for each given condition (in the market's
/// currency) and the marketplace had no listing.
[[nodiscard]] domain::GamePricing guideAnswer(
    domain::Market market, const std::map<domain::ItemCondition, int64_t>& cents);
/// Neither source has its service key.
[[nodiscard]] domain::GamePricing noSourcesAnswer(domain::Market market = domain::Market::US);
/// Both sources asked and failed, for a rate limit when `limited`.
[[nodiscard]] domain::GamePricing failedAnswer(domain::Market market = domain::Market::US,
                                               bool limited = false);

}  // namespace cartavo::testing
