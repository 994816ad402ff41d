/*
 * Checks the money arithmetic of one owned item and of the summary built from a list of them. The
 * local helper builds items from a quantity, a value and a price paid, and the tests compare
 * per-item totals and OwnSummary::of with hand-computed cents. A missing amount is kept apart from
 * zero, currencies are matched rather than converted, and results too large for their type clamp
 * at its limits.
 */
#include "domain/model/OwnSummary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace cartavo::domain {
namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

// The value comes before the price paid here, but the initializer names the price first because
// designated initializers must follow the member order of OwnedItem.
OwnedItem item(int32_t quantity, std::optional<int64_t> value, const char* valueCurrency,
               std::optional<int64_t> paid, const char* paidCurrency = "USD") {
    return OwnedItem{.title = "Game",
                     .platform = "SNES",
                     .quantity = quantity,
                     .pricePaidCents = paid,
                     .valueCents = value,
                     .valueCurrency = valueCurrency,
                     .pricePaidCurrency = paidCurrency};
}

TEST(OwnedItemTest, TotalsAndCurrency) {
    const OwnedItem a = item(3, 1000, "USD", 400);
    EXPECT_EQ(a.totalValueCents(), 3000);
    EXPECT_EQ(a.totalPaidCents(), 1200);
    EXPECT_TRUE(a.isValuedIn("USD"));
    // Currency codes match exactly, including case; the next line checks the same from the item's
    // side.
    EXPECT_FALSE(a.isValuedIn("usd"));
    EXPECT_FALSE(item(1, 1000, "usd", {}).isValuedIn("USD"));

    const OwnedItem none = item(5, {}, "USD", {});
    EXPECT_EQ(none.totalValueCents(), std::nullopt);
    EXPECT_EQ(none.totalPaidCents(), std::nullopt);
    // The currency matches, but without an amount the item still does not count as valued.
    EXPECT_FALSE(none.isValuedIn("USD"));
    EXPECT_EQ(item(0, 1000, "USD", 10).totalValueCents(), 0);
}

TEST(OwnedItemTest, TotalsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(item(2, MAX / 2, "USD", {}).totalValueCents(), MAX - 1);  // one below the limit
    // Three times MAX / 2 exceeds the range, so the total stops at MAX.
    EXPECT_EQ(item(3, MAX / 2, "USD", {}).totalValueCents(), MAX);
    EXPECT_EQ(item(2, MIN, "USD", MIN).totalPaidCents(), MIN);
    // A negative quantity flips the sign: -2 * MIN is a large positive number, so it clamps to
    // MAX, not MIN.
    EXPECT_EQ(item(-2, MIN, "USD", {}).totalValueCents(), MAX);
}

TEST(OwnSummaryTest, EmptyListEqualsEmpty) {
    EXPECT_EQ(OwnSummary::of({}, "EUR"), OwnSummary::empty("EUR"));
    const OwnSummary e = OwnSummary::empty("EUR");
    EXPECT_EQ(e.currency, "EUR");
    EXPECT_EQ(e.totalValueCents, 0);
    EXPECT_EQ(e.itemCount, 0);
    EXPECT_EQ(e.gainCents, std::nullopt);
}

TEST(OwnSummaryTest, OnlyAmountsInTheCurrencyCount) {
    const std::vector<OwnedItem> items = {
        item(2, 1000, "USD", 500),  // A: counts for total and gain
        item(3, {}, "USD", {}),     // B: unvalued
        item(1, 800, "EUR", 100),   // C: valued in another currency, so unvalued
    };
    const OwnSummary s = OwnSummary::of(items, "USD");
    EXPECT_EQ(s.totalValueCents, 2000);
    EXPECT_EQ(s.itemCount, 3);
    EXPECT_EQ(s.copyCount, 6);
    // Counted per item, not per copy: B and C give 2, although together they hold 4 copies.
    EXPECT_EQ(s.unvaluedCount, 2);
    // Only A has both amounts in USD: 2 * 1000 - 2 * 500 = 1000.
    EXPECT_EQ(s.gainCents, 1000);
}

TEST(OwnSummaryTest, GainNeedsValueAndPricePaidInTheCurrency) {
    // Paid in another currency: adds to the total, not to the gain.
    const OwnSummary foreignPaid = OwnSummary::of({item(1, 1500, "USD", 900, "EUR")}, "USD");
    EXPECT_EQ(foreignPaid.totalValueCents, 1500);
    EXPECT_EQ(foreignPaid.gainCents, std::nullopt);

    const OwnSummary loss = OwnSummary::of({item(2, 1000, "USD", 1500)}, "USD");
    EXPECT_EQ(loss.gainCents, -1000);

    const OwnSummary zeroCopies = OwnSummary::of({item(0, 1000, "USD", 500)}, "USD");
    EXPECT_EQ(zeroCopies.itemCount, 1);
    EXPECT_EQ(zeroCopies.copyCount, 0);
    EXPECT_EQ(zeroCopies.totalValueCents, 0);
    // Both amounts are known, so the gain is a real 0 and not nullopt, even with no copies.
    EXPECT_EQ(zeroCopies.gainCents, 0);
}

TEST(OwnSummaryTest, ExtremeAmountsClampInsteadOfOverflowing) {
    const std::vector<OwnedItem> huge = {item(1000, MAX, "USD", MIN), item(1000, MAX, "USD", MIN)};
    const OwnSummary s = OwnSummary::of(huge, "USD");
    EXPECT_EQ(s.totalValueCents, MAX);
    // Value minus price paid is MAX - MIN per copy, already out of range, so the gain clamps as
    // well.
    EXPECT_EQ(s.gainCents, MAX);

    // Taken exactly before clamping: a huge value and a huge loss cancel out.
    const std::vector<OwnedItem> cancel = {item(2, MAX, "USD", {}), item(2, -MAX, "USD", {})};
    // Clamping each item first would give MAX + MIN = -1 instead of 0.
    EXPECT_EQ(OwnSummary::of(cancel, "USD").totalValueCents, 0);

    const std::vector<OwnedItem> copies = {item(std::numeric_limits<int32_t>::max(), {}, "USD", {}),
                                           item(5, {}, "USD", {})};
    // The copy count has the int32_t limit, so adding 5 more copies must not wrap to a negative
    // number.
    EXPECT_EQ(OwnSummary::of(copies, "USD").copyCount, std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace cartavo::domain
