#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "presentation/navigation/ActionSlots.h"
#include "presentation/scaffold/TabLabels.h"

namespace cartavo::presentation {
namespace {

TEST(ActionSlotsTest, IconsThatFitBesideTheTitle) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::optional<float> maxWidth;
        float reserved;
        int count;
        int shown;
    };
    const Case cases[] = {
        {"unbounded", std::nullopt, 500, 4, 4},
        {"infinite", inf, 500, 4, 4},
        {"exactly enough slots", 16 + 4 * 48, 16, 4, 4},
        {"one slot short: two go to the menu", 16 + 3 * 48, 16, 4, 2},
        {"one slot", 16 + 48, 16, 3, 0},
        {"no slot", 10, 16, 3, 0},
        {"quotient just above -1 is no slot", 16 - 47, 16, 3, 0},
        {"far below", -1e30f, 16, 3, 0},
        {"far above", 1e30f, 16, 3, 3},
        {"not a number", std::nanf(""), 16, 3, 0},
        // 150 dp title, no back button, 400 dp bar: 226 / 48 = 4.71 -> 4 slots, three actions.
        {"wordmark in a 400 dp bar", 400, reservedTitleWidth(150, false), 3, 3},
        // With a back button: 186 / 48 = 3.875 -> 3 slots, still all three.
        {"with a back button", 400, reservedTitleWidth(150, true), 3, 3},
        // One screen action and a 300 dp bar: 126 / 48 = 2.625 -> 2 slots: one icon and the menu.
        {"one screen action in a 300 dp bar", 300, reservedTitleWidth(150, false), 4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownActions(c.maxWidth, c.reserved, c.count), c.shown) << c.name;
    }
}

TEST(ActionSlotsTest, WordmarkWidthFromItsProportions) {
    EXPECT_FLOAT_EQ(wordmarkWidth(300, 60), 140);
    EXPECT_EQ(wordmarkWidth(300, 0), 0);
    EXPECT_EQ(wordmarkWidth(300, -2), 0);
    EXPECT_EQ(wordmarkWidth(300, std::nanf("")), 0);
}

TEST(TabLabelsTest, LabelsShrinkTogetherButNotToNothing) {
    struct Case {
        const char* name;
        float widest;
        float available;
        std::optional<float> size;
    };
    const Case cases[] = {
        {"fits with room", 80, 96, std::nullopt},
        {"fits exactly", 90, 96, std::nullopt},
        {"120 px against 90 px: three quarters", 120, 96, 0.75f * 12},
        {"half is the least", 120, 66, 6},
        {"no space at all", 120, 6, 6},
        {"less than no space", 120, -40, 6},
        {"unknown space", 120, std::nanf(""), 6},
    };
    for (const Case& c : cases) {
        const std::optional<float> size = tabLabelSize(c.widest, c.available, 1.0f, 12);
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.name;
        if (size) {
            EXPECT_FLOAT_EQ(*size, *c.size) << c.name;
        }
    }
    // The space is compared in pixels.
    EXPECT_EQ(tabLabelSize(180, 96, 2.0f, 12), std::nullopt);
}

}  // namespace
}  // namespace cartavo::presentation
