#pragma once

#include <cstdint>

namespace cartavo::domain {

/// The rules a market applies to suggested prices (built by `pricingPolicy(Market)`).
struct PricingPolicy {
    /// How far a suggestion from listings undercuts their median and lower quartile.
    double undercutFraction = 0.05;
    /// Share of the list price the marketplace keeps as selling fee.
    double feeRate = 0.0;
    /// Fixed fee per order, in cents.
    int64_t fixedFeeCents = 0;
    /// From this many kept listings on, a suggestion comes from listings even when a guide
    /// price exists.
    int32_t minComparables = 3;

    bool operator==(const PricingPolicy&) const = default;
};

}  // namespace cartavo::domain
