#include "util/CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace cartavo::util {
namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

struct BinaryCase {
    const char* name;
    int64_t a;
    int64_t b;
    int64_t saturated;
    bool overflows;
};

void check(const BinaryCase (&cases)[8], int64_t (*sat)(int64_t, int64_t),
           std::optional<int64_t> (*checked)(int64_t, int64_t)) {
    for (const auto& c : cases) {
        EXPECT_EQ(sat(c.a, c.b), c.saturated) << c.name;
        if (c.overflows) {
            EXPECT_EQ(checked(c.a, c.b), std::nullopt) << c.name;
        } else {
            EXPECT_EQ(checked(c.a, c.b), c.saturated) << c.name;
        }
    }
}

TEST(CheckedMathTest, AddAtTheLimits) {
    const BinaryCase cases[] = {
        {"small", 2, 3, 5, false},
        {"one below max", MAX - 1, 1, MAX, false},
        {"at max", MAX, 1, MAX, true},
        {"far past max", MAX, MAX, MAX, true},
        {"one above min", MIN + 1, -1, MIN, false},
        {"at min", MIN, -1, MIN, true},
        {"far past min", MIN, MIN, MIN, true},
        {"opposite signs never overflow", MAX, MIN, -1, false},
    };
    check(cases, saturatingAdd, checkedAdd);
}

TEST(CheckedMathTest, SubtractAtTheLimits) {
    const BinaryCase cases[] = {
        {"small", 2, 3, -1, false},
        {"one below max", MAX - 1, -1, MAX, false},
        {"at max", MAX, -1, MAX, true},
        {"min minus min", MIN, MIN, 0, false},
        {"one above min", MIN + 1, 1, MIN, false},
        {"at min", MIN, 1, MIN, true},
        {"zero minus min", 0, MIN, MAX, true},
        {"max minus min", MAX, MIN, MAX, true},
    };
    check(cases, saturatingSub, checkedSub);
}

TEST(CheckedMathTest, MultiplyAtTheLimits) {
    const BinaryCase cases[] = {
        {"cents times quantity", 1999, 3, 5997, false},
        {"one below max", MAX / 2, 2, MAX - 1, false},
        {"past max", MAX / 2 + 1, 2, MAX, true},
        {"negative past min", MAX / 2 + 2, -2, MIN, true},
        {"min times one", MIN, 1, MIN, false},
        {"min times minus one", MIN, -1, MAX, true},
        {"minus one times min", -1, MIN, MAX, true},
        {"zero", MIN, 0, 0, false},
    };
    check(cases, saturatingMul, checkedMul);
}

TEST(CheckedMathTest, RoundsHalfUpAndSaturates) {
    struct Case {
        double x;
        int64_t rounded;
    };
    const Case cases[] = {
        {2.5, 3},
        {2.4999, 2},
        {-2.5, -2},
        {-2.51, -3},
        {0.0, 0},
        {1e300, MAX},
        {-1e300, MIN},
        {9.2233720368547748e18, 9223372036854774784},
        {-9.2233720368547758e18, MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(roundHalfUp(c.x), c.rounded) << c.x;
    EXPECT_EQ(roundHalfUp(std::nan("")), 0);
    EXPECT_EQ(roundHalfUp(std::numeric_limits<double>::infinity()), MAX);
    EXPECT_EQ(roundHalfUp(-std::numeric_limits<double>::infinity()), MIN);
}

TEST(CheckedMathTest, FloorDivisionAndNarrowing) {
    EXPECT_EQ(floorDiv(-7, 2), -4);
    EXPECT_EQ(floorMod(-7, 2), 1);
    EXPECT_EQ(floorDiv(7, -2), -4);
    EXPECT_EQ(floorMod(7, -2), -1);
    EXPECT_EQ(floorDiv(6, 3), 2);
    EXPECT_EQ(floorDiv(MIN, -1), MAX);
    EXPECT_EQ(floorMod(MIN, -1), 0);
    EXPECT_EQ(saturatingNarrow(static_cast<Int128>(MAX) * 3), MAX);
    EXPECT_EQ(saturatingNarrow(static_cast<Int128>(MIN) * 3), MIN);
    EXPECT_EQ(saturatingNarrow(-42), -42);
}

}  // namespace
}  // namespace cartavo::util
