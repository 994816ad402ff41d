#include "domain/pricing/PriceAnalyzer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cartavo::domain {
namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

const PricingPolicy US = pricingPolicy(Market::US);

PriceListing ebay(int64_t total, std::optional<ItemCondition> condition = ItemCondition::LOOSE,
                  std::string title = "") {
    return PriceListing{.source = Source::EBAY,
                        .condition = "Used",
                        .priceCents = total,
                        .currency = "USD",
                        .url = "https://www.ebay.com/itm/1",
                        .title = std::move(title),
                        .itemCondition = condition};
}

PriceListing guide(int64_t cents, std::optional<ItemCondition> condition) {
    return PriceListing{.source = Source::PRICE_CHARTING,
                        .condition = "Loose",
                        .priceCents = cents,
                        .currency = "USD",
                        .itemCondition = condition,
                        .shippingCents = 10000};  // a guide price's shipping is ignored
}

GamePricing loose(const std::vector<int64_t>& totals) {
    GamePricing p;
    for (int64_t t : totals) p.ebayListings.push_back(ebay(t));
    return p;
}

std::vector<int64_t> totalsOf(const ConditionPricing& c) {
    std::vector<int64_t> out;
    for (const auto& l : c.comparables) out.push_back(l.totalCents());
    return out;
}

// A copy, so that a test may call it on a temporary analysis.
ConditionPricing at(const PriceAnalysis& a, ItemCondition c) {
    const ConditionPricing* found = a.get(c);
    if (found == nullptr) throw std::logic_error("missing condition");
    return *found;
}

TEST(PriceAnalyzerTest, NothingToAnalyse) {
    GamePricing pricing{.market = Market::GERMANY};
    const PriceAnalysis a = PriceAnalyzer::analyze(pricing, pricingPolicy(Market::GERMANY));
    ASSERT_EQ(a.byCondition.size(), 3u);
    auto it = a.byCondition.begin();
    for (ItemCondition c : entries<ItemCondition>) {
        EXPECT_EQ(it->first, c);
        EXPECT_EQ(it->second, ConditionPricing{.condition = c});
        ++it;
    }
    EXPECT_EQ(a.defaultCondition, ItemCondition::LOOSE);
    EXPECT_EQ(a.market, Market::GERMANY);
    EXPECT_EQ(a.currency(), "EUR");
}

TEST(PriceAnalyzerTest, InterquartileFilterBelowTheCheapThreshold) {
    // Shuffled, and one total made of price plus shipping: totals are what count.
    GamePricing pricing = loose({9000, 2500, 1000, 2400, 2600});
    PriceListing shipped = ebay(2000);
    shipped.shippingCents = 200;
    pricing.ebayListings.insert(pricing.ebayListings.begin() + 2, shipped);

    const ConditionPricing c = at(PriceAnalyzer::analyze(pricing, US), ItemCondition::LOOSE);
    EXPECT_EQ(totalsOf(c), (std::vector<int64_t>{2200, 2400, 2500, 2600}));
    EXPECT_EQ(c.stats, (PriceStats{4, 2200, 2350, 2450, 2600}));
    EXPECT_EQ(c.suggestion, (PriceSuggestion{2299, 2199, 1954, SuggestionBasis::EBAY_LISTINGS}));
}

TEST(PriceAnalyzerTest, CheapFilterThenInterquartileFilter) {
    const ConditionPricing c =
        at(PriceAnalyzer::analyze(loose({1000, 5000, 5200, 5400, 5600, 30000}), US),
           ItemCondition::LOOSE);
    EXPECT_EQ(totalsOf(c), (std::vector<int64_t>{5000, 5200, 5400, 5600}));
    EXPECT_EQ(c.stats, (PriceStats{4, 5000, 5150, 5300, 5600}));
    EXPECT_EQ(c.suggestion, (PriceSuggestion{4999, 4899, 4297, SuggestionBasis::EBAY_LISTINGS}));
}

TEST(PriceAnalyzerTest, GuideSuggestion) {
    GamePricing pricing{.priceChartingPrices = {guide(9999, std::nullopt),  // graded: no condition
                                                guide(3450, ItemCondition::CIB),
                                                guide(1, ItemCondition::CIB)}};
    const ConditionPricing c = at(PriceAnalyzer::analyze(pricing, US), ItemCondition::CIB);
    EXPECT_EQ(c.stats, std::nullopt);
    EXPECT_EQ(c.guideCents, 3450);  // the first guide price of the condition
    EXPECT_EQ(c.suggestion, (PriceSuggestion{3499, 2899, 2995, SuggestionBasis::PRICE_GUIDE}));
    EXPECT_EQ(at(PriceAnalyzer::analyze(pricing, US), ItemCondition::LOOSE).guideCents,
              std::nullopt);
}

TEST(PriceAnalyzerTest, ChoiceBetweenListingsAndGuide) {
    struct Case {
        const char* name;
        std::vector<int64_t> totals;
        std::optional<int64_t> guideCents;
        std::optional<SuggestionBasis> basis;
    };
    const Case cases[] = {
        {"two listings and a guide value", {2000, 2200}, 5000, SuggestionBasis::PRICE_GUIDE},
        {"two listings, no guide value",
         {2000, 2200},
         std::nullopt,
         SuggestionBasis::EBAY_LISTINGS},
        {"two listings, a guide value of 0", {2000, 2200}, 0, SuggestionBasis::EBAY_LISTINGS},
        {"three listings and a guide value",
         {2000, 2200, 2400},
         5000,
         SuggestionBasis::EBAY_LISTINGS},
        {"a guide value of 0 alone", {}, 0, std::nullopt},
        {"a negative guide value alone", {}, -5, std::nullopt},
    };
    for (const auto& c : cases) {
        GamePricing pricing = loose(c.totals);
        if (c.guideCents)
            pricing.priceChartingPrices.push_back(guide(*c.guideCents, ItemCondition::LOOSE));
        const auto suggestion =
            at(PriceAnalyzer::analyze(pricing, US), ItemCondition::LOOSE).suggestion;
        EXPECT_EQ(suggestion ? std::optional(suggestion->basis) : std::nullopt, c.basis) << c.name;
    }
}

TEST(PriceAnalyzerTest, FilterBoundaries) {
    struct Case {
        const char* name;
        std::vector<int64_t> totals;
        std::vector<int64_t> kept;
    };
    const Case cases[] = {
        {"one listing", {1234}, {1234}},
        {"three candidates skip both filters", {100, 5000, 900000}, {100, 5000, 900000}},
        // median 5000, so the cheap floor is exactly 2000; the quartiles 4000 and 6000 keep the
        // rest.
        {"exactly 0.4 x median stays",
         {2000, 4000, 5000, 6000, 8000},
         {2000, 4000, 5000, 6000, 8000}},
        {"below 0.4 x median goes", {1999, 4000, 5000, 6000, 8000}, {4000, 5000, 6000, 8000}},
        // q1 = 2000, q3 = 3000, fence 1500: 500 and 4500 lie exactly on the bounds.
        {"interquartile bounds are inclusive",
         {500, 2000, 2000, 3000, 3000, 4500},
         {500, 2000, 2000, 3000, 3000, 4500}},
        {"one past the bounds goes", {499, 2000, 2000, 3000, 3000, 4501}, {2000, 2000, 3000, 3000}},
        // median 3000: no cheap filter, although 1000 is below 0.4 x median.
        {"median below 4000 keeps cheap listings",
         {1000, 1200, 3000, 3500, 3900},
         {1000, 1200, 3000, 3500, 3900}},
    };
    for (const auto& c : cases) {
        const ConditionPricing p =
            at(PriceAnalyzer::analyze(loose(c.totals), US), ItemCondition::LOOSE);
        EXPECT_EQ(totalsOf(p), c.kept) << c.name;
    }
    const ConditionPricing one =
        at(PriceAnalyzer::analyze(loose({1234}), US), ItemCondition::LOOSE);
    EXPECT_EQ(one.stats, (PriceStats{1, 1234, 1234, 1234, 1234}));
}

TEST(PriceAnalyzerTest, ComparablesSortStablyByTotal) {
    GamePricing pricing;
    pricing.ebayListings = {ebay(300, ItemCondition::NEW, "c"), ebay(100, ItemCondition::NEW, "a"),
                            ebay(300, ItemCondition::NEW, "d"), ebay(100, ItemCondition::NEW, "b")};
    const ConditionPricing c = at(PriceAnalyzer::analyze(pricing, US), ItemCondition::NEW);
    std::vector<std::string> titles;
    for (const auto& l : c.comparables) titles.push_back(*l.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(PriceAnalyzerTest, ListingsCountOnlyForTheirOwnCondition) {
    GamePricing pricing;
    pricing.ebayListings = {ebay(1000, ItemCondition::CIB), ebay(2000, std::nullopt),
                            ebay(3000, ItemCondition::LOOSE)};
    pricing.ebayListings[0].condition = "Brand New";  // the wording plays no part
    const PriceAnalysis a = PriceAnalyzer::analyze(pricing, US);
    EXPECT_EQ(totalsOf(at(a, ItemCondition::CIB)), (std::vector<int64_t>{1000}));
    EXPECT_EQ(totalsOf(at(a, ItemCondition::LOOSE)), (std::vector<int64_t>{3000}));
    EXPECT_TRUE(at(a, ItemCondition::NEW).comparables.empty());
}

TEST(PriceAnalyzerTest, HandingTheAnswerOverGivesTheSameAnalysis) {
    GamePricing pricing;
    for (int64_t t : {900, 5000, 5200, 5400, 30000}) {
        pricing.ebayListings.push_back(ebay(t, ItemCondition::LOOSE, "loose " + std::to_string(t)));
        pricing.ebayListings.push_back(ebay(t + 1, ItemCondition::CIB, "cib " + std::to_string(t)));
    }
    pricing.ebayListings.push_back(ebay(700, std::nullopt, "graded"));
    pricing.priceChartingPrices = {guide(6000, ItemCondition::NEW)};
    const PriceAnalysis copied = PriceAnalyzer::analyze(pricing, US);
    GamePricing handedOver = pricing;
    EXPECT_EQ(PriceAnalyzer::analyze(std::move(handedOver), US), copied);
}

TEST(PriceAnalyzerTest, CharmFloorAndFees) {
    const ConditionPricing cheap =
        at(PriceAnalyzer::analyze(loose({30}), US), ItemCondition::LOOSE);
    EXPECT_EQ(cheap.suggestion, (PriceSuggestion{99, 99, 46, SuggestionBasis::EBAY_LISTINGS}));

    const ConditionPricing noFees =
        at(PriceAnalyzer::analyze(loose({2000, 2200, 2400}), pricingPolicy(Market::UK)),
           ItemCondition::LOOSE);
    EXPECT_EQ(noFees.suggestion->netCents, noFees.suggestion->listCents);

    // Fees above the price leave nothing, never less.
    const PricingPolicy steep{.feeRate = 0.5, .fixedFeeCents = 5000};
    EXPECT_EQ(
        at(PriceAnalyzer::analyze(loose({2000}), steep), ItemCondition::LOOSE).suggestion->netCents,
        0);
}

TEST(PriceAnalyzerTest, ExtremeAmountsSaturate) {
    // A guide value at the limit: the charm price stops at the largest amount ending in 99.
    GamePricing pricing{.priceChartingPrices = {guide(MAX, ItemCondition::LOOSE)}};
    const PriceSuggestion s =
        *at(PriceAnalyzer::analyze(pricing, US), ItemCondition::LOOSE).suggestion;
    EXPECT_EQ(s.listCents, 9223372036854775799);
    EXPECT_LE(s.quickSaleCents, s.listCents);
    EXPECT_GT(s.netCents, 0);
    EXPECT_LT(s.netCents, s.listCents);

    // Totals spanning the whole range: the quantile's difference is wider than 64 bits.
    const ConditionPricing wide =
        at(PriceAnalyzer::analyze(loose({MIN, MAX}), US), ItemCondition::LOOSE);
    EXPECT_EQ(wide.stats->lowCents, MIN);
    EXPECT_EQ(wide.stats->highCents, MAX);
    EXPECT_EQ(wide.suggestion->listCents, 99);

    GamePricing huge = loose({MAX, MAX, MAX, MAX, MAX});
    huge.ebayListings[0].shippingCents = MAX;  // price plus shipping saturates
    const ConditionPricing h = at(PriceAnalyzer::analyze(huge, US), ItemCondition::LOOSE);
    EXPECT_EQ(h.stats->count, 5);
    EXPECT_EQ(h.suggestion->listCents % 100, 99);
}

TEST(PriceAnalyzerTest, Quantile) {
    const std::vector<int64_t> sorted = {1000, 2200, 2400, 2500, 2600, 9000};
    EXPECT_EQ(PriceAnalyzer::quantile(sorted, 0.5), 2450.0);
    EXPECT_EQ(PriceAnalyzer::quantile(sorted, 0.25), 2250.0);
    EXPECT_EQ(PriceAnalyzer::quantile(sorted, 0.75), 2575.0);
    EXPECT_EQ(PriceAnalyzer::quantile(sorted, 0.0), 1000.0);
    EXPECT_EQ(PriceAnalyzer::quantile(sorted, 1.0), 9000.0);
    EXPECT_EQ(PriceAnalyzer::quantile(std::vector<int64_t>{7}, 0.3), 7.0);
    EXPECT_EQ(PriceAnalyzer::quantile({}, 0.5), 0.0);
}

TEST(PriceAnalyzerTest, DefaultCondition) {
    struct Case {
        const char* name;
        std::vector<PriceListing> listings;
        std::vector<PriceListing> guides;
        ItemCondition expected;
    };
    auto n = [](int count, ItemCondition c) {
        return std::vector<PriceListing>(static_cast<size_t>(count), ebay(2000, c));
    };
    auto join = [](std::vector<PriceListing> a, const std::vector<PriceListing>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"equal counts: LOOSE before CIB",
         join(n(5, ItemCondition::CIB), n(5, ItemCondition::LOOSE)),
         {},
         ItemCondition::LOOSE},
        {"most listings wins",
         join(n(1, ItemCondition::LOOSE), n(2, ItemCondition::NEW)),
         {},
         ItemCondition::NEW},
        {"only a CIB guide value", {}, {guide(3000, ItemCondition::CIB)}, ItemCondition::CIB},
        {"a guide value of 0 still counts", {}, {guide(0, ItemCondition::NEW)}, ItemCondition::NEW},
        {"a guide value loses to one listing",
         n(1, ItemCondition::NEW),
         {guide(3000, ItemCondition::LOOSE)},
         ItemCondition::NEW},
        {"only a graded guide value", {}, {guide(3000, std::nullopt)}, ItemCondition::LOOSE},
    };
    for (const auto& c : cases) {
        const GamePricing pricing{.priceChartingPrices = c.guides, .ebayListings = c.listings};
        EXPECT_EQ(PriceAnalyzer::analyze(pricing, US).defaultCondition, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::domain
