#include "domain/pricing/PriceAnalyzer.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/CheckedMath.h"

namespace cartavo::domain {
namespace {

using util::roundHalfUp;
using util::saturatingSub;

// Below this median (in cents) cheap listings are not filtered: a spread of small amounts is
// normal there.
constexpr double CHEAP_FILTER_MIN_MEDIAN = 4000.0;
constexpr double CHEAP_FRACTION = 0.4;
constexpr double IQR_FACTOR = 1.5;
constexpr size_t MIN_FOR_FILTERS = 4;
constexpr double GUIDE_QUICK_FRACTION = 0.85;
constexpr int64_t LOWEST_PRICE = 99;

// Listings points into either a const answer (copied into the result) or one the caller gave up
// (moved into the result): each listing counts for one condition at most, so no listing is taken
// twice.
template <class Listing>
struct Candidate {
    Listing* listing;
    int64_t total;
};

template <class C>
std::vector<int64_t> sortedTotals(const std::vector<C>& candidates) {
    std::vector<int64_t> totals;
    totals.reserve(candidates.size());
    for (const C& c : candidates) totals.push_back(c.total);
    std::sort(totals.begin(), totals.end());
    return totals;
}

template <class C>
void removeCheapListings(std::vector<C>& candidates) {
    if (candidates.size() < MIN_FOR_FILTERS) return;
    const double median = PriceAnalyzer::quantile(sortedTotals(candidates), 0.5);
    if (median < CHEAP_FILTER_MIN_MEDIAN) return;
    const double floor = CHEAP_FRACTION * median;
    std::erase_if(candidates, [&](const C& c) { return static_cast<double>(c.total) < floor; });
}

template <class C>
void removeInterquartileOutliers(std::vector<C>& candidates) {
    if (candidates.size() < MIN_FOR_FILTERS) return;
    const std::vector<int64_t> totals = sortedTotals(candidates);
    const double q1 = PriceAnalyzer::quantile(totals, 0.25);
    const double q3 = PriceAnalyzer::quantile(totals, 0.75);
    const double fence = (q3 - q1) * IQR_FACTOR;
    const double low = q1 - fence;
    const double high = q3 + fence;
    std::erase_if(candidates, [&](const C& c) {
        const auto t = static_cast<double>(c.total);
        return t < low || t > high;
    });
}

// The largest amount that ends in 99 cents.
constexpr int64_t HIGHEST_PRICE = util::INT64_MAX_VALUE - (util::INT64_MAX_VALUE - 99) % 100;

// c / 100, rounded to whole units, then one cent below: 2328 gives 2299, 3450 gives 3499; never
// below 99, and never beyond the largest amount ending in 99.
int64_t charmPrice(int64_t cents) noexcept {
    const int64_t units = roundHalfUp(static_cast<double>(cents) / 100.0);
    const util::Int128 charmed = static_cast<util::Int128>(units) * 100 - 1;
    if (charmed > HIGHEST_PRICE) return HIGHEST_PRICE;
    return charmed > LOWEST_PRICE ? static_cast<int64_t>(charmed) : LOWEST_PRICE;
}

int64_t netAfterFees(int64_t listCents, const PricingPolicy& policy) noexcept {
    const int64_t fee = roundHalfUp(policy.feeRate * static_cast<double>(listCents));
    const int64_t net = saturatingSub(saturatingSub(listCents, policy.fixedFeeCents), fee);
    return net < 0 ? 0 : net;
}

PriceSuggestion suggestFromGuide(int64_t guideCents, const PricingPolicy& policy) noexcept {
    const int64_t list = charmPrice(guideCents);
    const int64_t quick =
        charmPrice(roundHalfUp(GUIDE_QUICK_FRACTION * static_cast<double>(guideCents)));
    return PriceSuggestion{
        .listCents = list,
        .quickSaleCents = std::min(list, quick),
        .netCents = netAfterFees(list, policy),
        .basis = SuggestionBasis::PRICE_GUIDE,
    };
}

template <class Pricing>
ConditionPricing analyzeCondition(Pricing& pricing, const PricingPolicy& policy,
                                  ItemCondition condition) {
    using Listing = std::remove_reference_t<decltype(pricing.ebayListings.front())>;
    using C = Candidate<Listing>;
    std::vector<C> kept;
    for (Listing& l : pricing.ebayListings) {
        if (l.itemCondition == condition) kept.push_back({&l, l.totalCents()});
    }
    removeCheapListings(kept);
    removeInterquartileOutliers(kept);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const C& a, const C& b) { return a.total < b.total; });

    ConditionPricing result{.condition = condition};
    if (!kept.empty()) {
        std::vector<int64_t> totals;
        totals.reserve(kept.size());
        result.comparables.reserve(kept.size());
        for (const C& c : kept) {
            totals.push_back(c.total);
            if constexpr (std::is_const_v<Listing>) {
                result.comparables.push_back(*c.listing);
            } else {
                result.comparables.push_back(std::move(*c.listing));
            }
        }
        result.stats = PriceStats{
            .count = static_cast<int32_t>(std::min<size_t>(totals.size(), INT32_MAX)),
            .lowCents = totals.front(),
            .p25Cents = roundHalfUp(PriceAnalyzer::quantile(totals, 0.25)),
            .medianCents = roundHalfUp(PriceAnalyzer::quantile(totals, 0.5)),
            .highCents = totals.back(),
        };
    }

    for (const PriceListing& g : pricing.priceChartingPrices) {
        if (g.itemCondition == condition) {
            result.guideCents = g.priceCents;
            break;
        }
    }

    const bool enoughListings = result.stats && result.stats->count >= policy.minComparables;
    if (enoughListings) {
        result.suggestion = PriceAnalyzer::suggestFromStats(*result.stats, policy);
    } else if (result.guideCents && *result.guideCents >= 1) {
        result.suggestion = suggestFromGuide(*result.guideCents, policy);
    } else if (result.stats) {
        result.suggestion = PriceAnalyzer::suggestFromStats(*result.stats, policy);
    }
    return result;
}

}  // namespace

double PriceAnalyzer::quantile(std::span<const int64_t> sorted, double q) noexcept {
    if (sorted.empty()) return 0.0;
    if (sorted.size() == 1) return static_cast<double>(sorted[0]);
    const double fraction = q >= 0.0 ? std::min(q, 1.0) : 0.0;  // NaN reads as 0
    const size_t last = sorted.size() - 1;
    const double pos = fraction * static_cast<double>(last);
    const auto i = std::min(static_cast<size_t>(pos), last);
    const size_t j = std::min(i + 1, last);
    // The difference of two totals can exceed int64_t; take it in 128 bits.
    const auto diff = static_cast<double>(static_cast<util::Int128>(sorted[j]) - sorted[i]);
    return static_cast<double>(sorted[i]) + (pos - static_cast<double>(i)) * diff;
}

PriceSuggestion PriceAnalyzer::suggestFromStats(const PriceStats& stats,
                                                const PricingPolicy& policy) noexcept {
    const double keep = 1.0 - policy.undercutFraction;
    const int64_t list = charmPrice(roundHalfUp(keep * static_cast<double>(stats.medianCents)));
    const int64_t quick = charmPrice(roundHalfUp(keep * static_cast<double>(stats.p25Cents)));
    return PriceSuggestion{
        .listCents = list,
        .quickSaleCents = std::min(list, quick),
        .netCents = netAfterFees(list, policy),
        .basis = SuggestionBasis::EBAY_LISTINGS,
    };
}

ItemCondition PriceAnalyzer::defaultCondition(
    const std::map<ItemCondition, ConditionPricing>& byCondition) noexcept {
    std::optional<ItemCondition> best;
    int32_t bestCount = -1;
    // The map iterates LOOSE, CIB, NEW; a strictly greater count is needed to displace an
    // earlier condition, so ties go to the lower one.
    for (const auto& [condition, pricing] : byCondition) {
        if (!pricing.stats && !pricing.guideCents) continue;
        const int32_t count = pricing.stats ? pricing.stats->count : 0;
        if (count > bestCount) {
            best = condition;
            bestCount = count;
        }
    }
    return best.value_or(ItemCondition::LOOSE);
}

namespace {

template <class Pricing>
PriceAnalysis analyzeAll(Pricing& pricing, const PricingPolicy& policy) {
    PriceAnalysis analysis{.market = pricing.market};
    for (ItemCondition condition : entries<ItemCondition>) {
        analysis.byCondition.emplace(condition, analyzeCondition(pricing, policy, condition));
    }
    analysis.defaultCondition = PriceAnalyzer::defaultCondition(analysis.byCondition);
    return analysis;
}

}  // namespace

PriceAnalysis PriceAnalyzer::analyze(const GamePricing& pricing, const PricingPolicy& policy) {
    return analyzeAll(pricing, policy);
}

PriceAnalysis PriceAnalyzer::analyze(GamePricing&& pricing, const PricingPolicy& policy) {
    return analyzeAll(pricing, policy);
}

}  // namespace cartavo::domain
