#pragma once

#include <cstdint>

#include "domain/pricing/SuggestionBasis.h"

namespace cartavo::domain {

/// Suggested prices for one condition.
struct PriceSuggestion {
    /// Asking price; ends in 99 cents and is at least 99.
    int64_t listCents = 0;
    /// Never above `listCents`, at least 99.
    int64_t quickSaleCents = 0;
    /// What the seller keeps of `listCents` after fees; never negative.
    int64_t netCents = 0;
    SuggestionBasis basis = SuggestionBasis::EBAY_LISTINGS;

    bool operator==(const PriceSuggestion&) const = default;
};

}  // namespace cartavo::domain
