#pragma once

#include <map>
#include <string_view>

#include "domain/model/ItemCondition.h"
#include "domain/model/Market.h"
#include "domain/pricing/ConditionPricing.h"

namespace cartavo::domain {

/// The statistics and suggestions of every condition for one game, in the market's currency.
struct PriceAnalysis {
    /// All three conditions, iterated LOOSE, CIB, NEW.
    std::map<ItemCondition, ConditionPricing> byCondition;
    /// The condition to show and to value when no other is known.
    ItemCondition defaultCondition = ItemCondition::LOOSE;
    Market market = Market::US;

    [[nodiscard]] std::string_view currency() const noexcept { return properties(market).currency; }

    /// The entry of one condition; never null for an analysis made by PriceAnalyzer.
    [[nodiscard]] const ConditionPricing* get(ItemCondition condition) const noexcept {
        const auto it = byCondition.find(condition);
        return it == byCondition.end() ? nullptr : &it->second;
    }

    bool operator==(const PriceAnalysis&) const = default;
};

}  // namespace cartavo::domain
