/*
 * Checks the total of a single price listing and the two flags that GamePricing derives from its
 * listings, failures and unconfigured sources. Small helpers build listings and failures, and a
 * table of cases then pins how these lists combine. A failure matters to the flags only while no
 * price was found at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "domain/model/GamePricing.h"
#include "domain/model/PriceListing.h"

namespace cartavo::domain {
namespace {

// Shipping defaults to nullopt, so a test can tell an unstated cost from an explicit 0; both leave
// the total at the bare price.
PriceListing listing(Source source, int64_t price, std::optional<int64_t> shipping = {}) {
    return PriceListing{.source = source,
                        .condition = "Used",
                        .priceCents = price,
                        .currency = "USD",
                        .itemCondition = ItemCondition::LOOSE,
                        .shippingCents = shipping};
}

PricingFailure failure(Source source, bool limited) {
    return PricingFailure{.source = source, .reason = "down", .limited = limited};
}

TEST(PriceListingTest, TotalIsPricePlusShipping) {
    EXPECT_EQ(listing(Source::EBAY, 1999, 499).totalCents(), 2498);
    EXPECT_EQ(listing(Source::EBAY, 1999).totalCents(), 1999);
    EXPECT_EQ(listing(Source::EBAY, 1999, 0).totalCents(), 1999);
    // Absurd amounts from a source saturate instead of overflowing.
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    // The sum lands exactly on MAX, the largest total that needs no clamping; the next line goes
    // past it.
    EXPECT_EQ(listing(Source::EBAY, MAX - 1, 1).totalCents(), MAX);
    EXPECT_EQ(listing(Source::EBAY, MAX, MAX).totalCents(), MAX);
    EXPECT_EQ(listing(Source::EBAY, std::numeric_limits<int64_t>::min(), -1).totalCents(),
              std::numeric_limits<int64_t>::min());
}

TEST(PriceListingTest, EqualityCoversEveryMember) {
    PriceListing a = listing(Source::EBAY, 1000);
    PriceListing b = a;
    EXPECT_EQ(a, b);
    // The copy differs in this one flag only, so the test fails if the comparison leaves it out.
    b.matchedByBarcode = true;
    EXPECT_NE(a, b);
}

TEST(GamePricingTest, UnansweredAndLimited) {
    struct Case {
        const char* name;
        GamePricing pricing;
        bool unanswered;
        bool limited;
    };
    // Members not named in a case stay at their defaults, so the lists left out are empty. A
    // source without keys goes in notConfigured and is not a failure, which is why that case
    // expects both flags to be false.
    const Case cases[] = {
        {"one failure, nothing found", {.failures = {failure(Source::EBAY, false)}}, true, false},
        {"failure but a guide price",
         {.priceChartingPrices = {listing(Source::PRICE_CHARTING, 500)},
          .failures = {failure(Source::EBAY, true)}},
         false,
         false},
        {"failure but a listing",
         {.ebayListings = {listing(Source::EBAY, 500)},
          .failures = {failure(Source::PRICE_CHARTING, true)}},
         false,
         false},
        {"nothing found, nothing failed", {}, false, false},
        {"no keys for either source",
         {.notConfigured = {Source::EBAY, Source::PRICE_CHARTING}},
         false,
         false},
        {"both failed, one limited",
         {.failures = {failure(Source::PRICE_CHARTING, false), failure(Source::EBAY, true)}},
         true,
         true},
        {"both failed, one limited, one listing",
         {.ebayListings = {listing(Source::EBAY, 500)},
          .failures = {failure(Source::PRICE_CHARTING, false), failure(Source::EBAY, true)}},
         false,
         false},
    };
    for (const auto& c : cases) {
        // True needs at least one failure and no listing from either source: a single guide price
        // or eBay listing turns it off.
        EXPECT_EQ(c.pricing.unanswered(), c.unanswered) << c.name;
        // One limited failure among several is enough, but only when nothing was found. With a
        // listing present the flag is false even though the eBay failure is limited.
        EXPECT_EQ(c.pricing.limited(), c.limited) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::domain
