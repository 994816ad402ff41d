#pragma once

#include <algorithm>
#include <set>
#include <vector>

#include "domain/model/Market.h"
#include "domain/model/PriceListing.h"
#include "domain/model/PricingFailure.h"
#include "domain/model/Source.h"

namespace cartavo::domain {

/// The answer to one pricing request: both sources' prices, the sources that failed and those
/// not asked for lack of keys. All amounts are in the market's currency.
struct GamePricing {
    /// Guide prices; empty when the guide was not asked, failed or knew nothing.
    std::vector<PriceListing> priceChartingPrices;
    std::vector<PriceListing> ebayListings;
    std::vector<PricingFailure> failures;
    /// Sources not asked because their service keys are missing.
    std::set<Source> notConfigured;
    Market market = Market::US;

    /// A source failed and no price came back at all. Nothing found, or nothing asked, is not
    /// unanswered.
    [[nodiscard]] bool unanswered() const noexcept {
        return !failures.empty() && priceChartingPrices.empty() && ebayListings.empty();
    }

    /// Unanswered, and at least one source was out of requests.
    [[nodiscard]] bool limited() const noexcept {
        return unanswered()
               && std::any_of(failures.begin(), failures.end(),
                              [](const PricingFailure& f) { return f.limited; });
    }

    bool operator==(const GamePricing&) const = default;
};

}  // namespace cartavo::domain
