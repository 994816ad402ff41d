/*
 * Checks how dated value points become the change of one item and a daily trend over a whole
 * collection. Points hold the value of a single copy, so results are multiplied by the item's
 * quantity. changeOf compares the first point with the current value, or with the last point if
 * there is none, while trend adds up the items for each day and uses current values for today.
 * Both work in one currency, leave out points in others, and return nullopt when there are not two
 * points or days to compare.
 */
#include "domain/model/ValueHistory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace cartavo::domain {
namespace {

using util::LocalDate;

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();

// Fixes year and month so that the expectations read as plain days of March 2025.
LocalDate march(int32_t day) {
    return LocalDate{2025, 3, day};
}

ValuePoint point(LocalDate day, int64_t cents, const char* currency = "USD") {
    return ValuePoint{.day = day, .valueCents = cents, .currency = currency};
}

OwnedItem item(int64_t id, int32_t quantity, std::optional<int64_t> value,
               const char* currency = "USD") {
    return OwnedItem{.id = id,
                     .title = "Game",
                     .platform = "NES",
                     .quantity = quantity,
                     .valueCents = value,
                     .valueCurrency = currency};
}

TEST(ValueHistoryTest, ChangeOf) {
    const std::vector<ValuePoint> history = {point(march(1), 1000), point(march(5), 1200)};
    const auto change = ValueHistory::changeOf(item(1, 2, 1500), history);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->since, march(1));
    // The current value 1500 replaces the last point's 1200, and two copies give 2 * (1500 - 1000)
    // = 1000.
    EXPECT_EQ(change->changeCents, 1000);
    EXPECT_EQ(change->currency, "USD");
    // The replaced point keeps its day, 5 March, and the points stay per copy, not multiplied by
    // the quantity.
    EXPECT_EQ(change->points,
              (std::vector<ValuePoint>{point(march(1), 1000), point(march(5), 1500)}));

    // Without a current value the last point stands.
    EXPECT_EQ(ValueHistory::changeOf(item(1, 1, std::nullopt), history)->changeCents, 200);
}

TEST(ValueHistoryTest, ChangeOfNeedsTwoPointsInTheItemCurrency) {
    // The current value replaces the last point and is not added as a second one, so a single
    // point is not enough.
    EXPECT_EQ(ValueHistory::changeOf(item(1, 1, 500), {point(march(1), 400)}), std::nullopt);
    const std::vector<ValuePoint> euros = {point(march(1), 400, "EUR"),
                                           point(march(2), 450, "EUR")};
    // Two points exist, but the item is valued in USD, so none of them is usable.
    EXPECT_EQ(ValueHistory::changeOf(item(1, 1, 500), euros), std::nullopt);
    // Points in other currencies are left out, not counted.
    const std::vector<ValuePoint> mixed = {point(march(1), 400), point(march(2), 9999, "EUR"),
                                           point(march(3), 450)};
    // The item has no value, yet its currency still selects the points: 450 - 400 = 50.
    const auto change = ValueHistory::changeOf(item(1, 1, std::nullopt), mixed);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->changeCents, 50);
    EXPECT_EQ(change->points.size(), 2u);
}

TEST(ValueHistoryTest, ChangeOfExtremesSaturate) {
    const std::vector<ValuePoint> history = {point(march(1), -MAX), point(march(2), 0)};
    // The difference MAX - (-MAX) is out of range even before it is multiplied by 3. With -3
    // copies the same difference clamps at the lower limit.
    EXPECT_EQ(ValueHistory::changeOf(item(1, 3, MAX), history)->changeCents, MAX);
    EXPECT_EQ(ValueHistory::changeOf(item(1, -3, MAX), history)->changeCents,
              std::numeric_limits<int64_t>::min());
}

TEST(ValueHistoryTest, TrendOverThreeDays) {
    const std::map<int64_t, std::vector<ValuePoint>> history = {
        {1, {point(march(8), 400), point(march(9), 450)}}};
    const auto trend =
        ValueHistory::trend({item(1, 3, 500)}, history, march(10), ValueHistory::TREND_DAYS, "USD");
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->since, march(8));
    // Three copies at 400, 450 and today's 500. The first point lies inside the window, so the
    // trend starts on its day, 8 March.
    EXPECT_EQ(trend->dailyTotalsCents, (std::vector<int64_t>{1200, 1350, 1500}));
    EXPECT_EQ(trend->startCents, 1200);
    EXPECT_EQ(trend->changeCents, 300);
    // 300 / 1200 is exactly 0.25 in binary, so comparing with == works here.
    EXPECT_EQ(trend->changeFraction(), 0.25);
    EXPECT_EQ(trend->currency, "USD");
}

TEST(ValueHistoryTest, TrendNeedsValuedItemsWithHistoryAndTwoDays) {
    const std::map<int64_t, std::vector<ValuePoint>> history = {{1, {point(march(9), 450)}},
                                                                {2, {point(march(9), 450)}}};
    // Each call below lacks one requirement: items, a value in the currency, a day before today,
    // or a point to start from.
    EXPECT_EQ(ValueHistory::trend({}, history, march(10), 30, "USD"), std::nullopt);
    // Valued only in another currency, or not at all.
    EXPECT_EQ(ValueHistory::trend({item(1, 1, 500, "EUR"), item(2, 1, std::nullopt)}, history,
                                  march(10), 30, "USD"),
              std::nullopt);
    // The only point is today: no second day.
    EXPECT_EQ(ValueHistory::trend({item(1, 1, 500)}, {{1, {point(march(10), 500)}}}, march(10), 30,
                                  "USD"),
              std::nullopt);
    // A valued item without any point gives no first day.
    EXPECT_EQ(ValueHistory::trend({item(3, 1, 500)}, history, march(10), 30, "USD"), std::nullopt);
}

TEST(ValueHistoryTest, TrendWindowAndLateStarters) {
    const LocalDate today{2025, 3, 31};
    const std::map<int64_t, std::vector<ValuePoint>> history = {
        {1, {point({2024, 12, 1}, 100), point({2025, 3, 20}, 200)}},
        {2, {point({2025, 3, 25}, 1000), point({2025, 3, 28}, 2000)}},
    };
    // Item 3 has no points: it counts with its current value every day.
    const std::vector<OwnedItem> items = {item(1, 1, 300), item(2, 2, 2500), item(3, 1, 7)};
    const auto trend = ValueHistory::trend(items, history, today, 30, "USD");
    ASSERT_TRUE(trend);
    // Item 1 has a point from December, but the window cuts the start to 30 days before today.
    EXPECT_EQ(trend->since, (LocalDate{2025, 3, 1}));
    // Both ends count: 1 to 31 March is 31 days, so index i stands for day i + 1 and the checks
    // below can read index 30.
    ASSERT_EQ(trend->dailyTotalsCents.size(), 31u);
    // Before item 2's first point its first value stands in.
    EXPECT_EQ(trend->dailyTotalsCents[0], 100 + 2 * 1000 + 7);
    // A point applies from its own day until the next one. Item 1 therefore carries its December
    // value of 100 up to 19 March and changes to 200 here.
    EXPECT_EQ(trend->dailyTotalsCents[19], 200 + 2 * 1000 + 7);  // 20 March
    // Item 2 changes to 2000 on this day, and its two copies count double.
    EXPECT_EQ(trend->dailyTotalsCents[27], 200 + 2 * 2000 + 7);  // 28 March
    EXPECT_EQ(trend->dailyTotalsCents[30], 300 + 2 * 2500 + 7);  // today: current values
    EXPECT_EQ(trend->changeCents, trend->dailyTotalsCents[30] - trend->dailyTotalsCents[0]);
}

TEST(ValueHistoryTest, TrendPointsInOtherCurrenciesAndExtremes) {
    const std::map<int64_t, std::vector<ValuePoint>> history = {
        {1, {point(march(8), 5, "EUR"), point(march(9), 400)}},
        {2, {point(march(9), MAX)}},
    };
    const auto trend =
        ValueHistory::trend({item(1, 1, 500), item(2, 2, MAX)}, history, march(10), 30, "USD");
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->since, march(9));  // the EUR point does not count
    // Two copies at MAX already exceed the range, so both days clamp to the same total.
    EXPECT_EQ(trend->dailyTotalsCents, (std::vector<int64_t>{MAX, MAX}));
    // Taken from the clamped totals: item 1 rose by 100, but that is lost once both days stand at
    // MAX.
    EXPECT_EQ(trend->changeCents, 0);
}

TEST(ValueTrendTest, ChangeFractionNeedsAPositiveStart) {
    // Dividing by a zero start is undefined, and a negative start would turn a rise into a
    // negative fraction: 5 / -10 = -0.5.
    EXPECT_EQ((ValueTrend{.startCents = 0, .changeCents = 500}).changeFraction(), std::nullopt);
    EXPECT_EQ((ValueTrend{.startCents = -10, .changeCents = 5}).changeFraction(), std::nullopt);
    // A loss keeps its sign, -50 / 200 = -0.25; only the start has to be positive.
    EXPECT_EQ((ValueTrend{.startCents = 200, .changeCents = -50}).changeFraction(), -0.25);
}

}  // namespace
}  // namespace cartavo::domain
