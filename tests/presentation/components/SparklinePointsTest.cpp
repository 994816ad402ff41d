#include "presentation/components/SparklinePoints.h"

#include <gtest/gtest.h>

namespace cartavo::presentation {
namespace {

// An area of 100 by 28 with the 3 px inset of a 2 px stroke.
constexpr float W = 100;
constexpr float H = 28;
constexpr float P = 3;

TEST(SparklinePointsTest, TooFewValuesDrawNothing) {
    EXPECT_TRUE(sparklinePoints({}, std::nullopt, W, H, P).empty());
    EXPECT_TRUE(sparklinePoints({42}, std::nullopt, W, H, P).empty());
}

TEST(SparklinePointsTest, FlatSeriesRunsAlongTheMiddle) {
    const auto points = sparklinePoints({500, 500}, std::nullopt, W, H, P);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (SparkPoint{3, 14}));
    EXPECT_EQ(points[1], (SparkPoint{97, 14}));
}

TEST(SparklinePointsTest, LargestValueAtTheTopSmallestAtTheBottom) {
    const auto points = sparklinePoints({100, 300, 200}, std::nullopt, W, H, P);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (SparkPoint{3, 25}));
    EXPECT_EQ(points[1], (SparkPoint{50, 3}));
    EXPECT_EQ(points[2], (SparkPoint{97, 14}));
    // A rising series ends 3 px from the top and the right edge.
    EXPECT_EQ(sparklinePoints({1, 2}, std::nullopt, W, H, P).back(), (SparkPoint{97, 3}));
}

TEST(SparklinePointsTest, TimesPlaceValuesWhenUsable) {
    const std::vector<int64_t> values{1, 2, 3};
    struct Case {
        const char* name;
        std::optional<std::vector<int64_t>> times;
        float middleX;
    } const cases[] = {
        {"by-time", std::vector<int64_t>{0, 1, 10}, 3 + 94 * 0.1f},
        {"days-since-1970", std::vector<int64_t>{19000, 19005, 19010}, 50},
        {"no-times", std::nullopt, 50},
        {"count-differs", std::vector<int64_t>{0, 10}, 50},
        {"last-not-after-first", std::vector<int64_t>{10, 5, 10}, 50},
        {"decreasing", std::vector<int64_t>{10, 5, 0}, 50},
    };
    for (const auto& c : cases) {
        const auto points = sparklinePoints(values, c.times, W, H, P);
        ASSERT_EQ(points.size(), 3u) << c.name;
        EXPECT_FLOAT_EQ(points[1].x, c.middleX) << c.name;
        EXPECT_FLOAT_EQ(points[0].x, 3) << c.name;
        EXPECT_FLOAT_EQ(points[2].x, 97) << c.name;
    }
    // Times between the first and the last are used as they are, even out of order.
    const auto outOfOrder = sparklinePoints(values, std::vector<int64_t>{0, 20, 10}, W, H, P);
    EXPECT_FLOAT_EQ(outOfOrder[1].x, 3 + 94 * 2.0f);
}

TEST(SparklinePointsTest, ExtremeValuesDoNotOverflow) {
    const auto points = sparklinePoints({INT64_MIN, INT64_MAX},
                                        std::vector<int64_t>{INT64_MIN, INT64_MAX}, W, H, P);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (SparkPoint{3, 25}));
    EXPECT_EQ(points[1], (SparkPoint{97, 3}));
}

}  // namespace
}  // namespace cartavo::presentation
