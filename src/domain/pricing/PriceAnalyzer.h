#pragma once

#include <cstdint>
#include <map>
#include <span>

#include "domain/model/GamePricing.h"
#include "domain/model/ItemCondition.h"
#include "domain/model/PricingPolicy.h"
#include "domain/pricing/ConditionPricing.h"
#include "domain/pricing/PriceAnalysis.h"
#include "domain/pricing/PriceStats.h"
#include "domain/pricing/PriceSuggestion.h"

namespace cartavo::domain {

/// Turns one pricing answer into statistics and suggested prices per condition: marketplace
/// listings of each condition lose cheap outliers (below 0.4 x median once the median reaches
/// 4000 cents) and interquartile outliers (beyond 1.5 x IQR), then the survivors, or failing enough
/// of them the guide value, give list, quick-sale and net prices that end in 99 cents.
///
/// Pure and stateless: safe from any thread, never fails. Amounts are taken to be in the
/// pricing's market currency; every rounding and fee step saturates instead of overflowing.
struct PriceAnalyzer {
    /// Callers pass `pricingPolicy(pricing.market)`.
    [[nodiscard]] static PriceAnalysis analyze(const GamePricing& pricing,
                                               const PricingPolicy& policy);
    /// The same for an answer the caller no longer needs: the kept listings are moved into the
    /// result instead of copied, which is most of the work for a large answer.
    [[nodiscard]] static PriceAnalysis analyze(GamePricing&& pricing, const PricingPolicy& policy);

    /// Linear interpolation between neighbouring ranks of ascending `sorted` at fraction q
    /// (clamped to 0..1); 0 for an empty list.
    [[nodiscard]] static double quantile(std::span<const int64_t> sorted, double q) noexcept;

    /// The suggestion from kept listings: median and lower quartile undercut by the policy.
    [[nodiscard]] static PriceSuggestion suggestFromStats(const PriceStats& stats,
                                                          const PricingPolicy& policy) noexcept;

    /// Most kept listings wins; on equal counts the lower condition; LOOSE when no condition has
    /// listings or a guide value.
    [[nodiscard]] static ItemCondition defaultCondition(
        const std::map<ItemCondition, ConditionPricing>& byCondition) noexcept;
};

}  // namespace cartavo::domain
