#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/model/ItemCondition.h"
#include "domain/model/PriceListing.h"
#include "domain/pricing/PriceStats.h"
#include "domain/pricing/PriceSuggestion.h"

namespace cartavo::domain {

/// The analysis of one condition.
struct ConditionPricing {
    ItemCondition condition = ItemCondition::LOOSE;
    /// None when no listing of this condition was kept.
    std::optional<PriceStats> stats;
    /// The kept listings, ascending by total.
    std::vector<PriceListing> comparables;
    /// The price-guide value for this condition.
    std::optional<int64_t> guideCents;
    /// None without a kept listing and without a guide value of at least 1 cent.
    std::optional<PriceSuggestion> suggestion;

    bool operator==(const ConditionPricing&) const = default;
};

}  // namespace cartavo::domain
