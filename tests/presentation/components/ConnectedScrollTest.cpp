#include "presentation/components/ConnectedScroll.h"

#include <gtest/gtest.h>

namespace cartavo::presentation {
namespace {

// A row 300 px wide showing content 0 ... 900 (so it scrolls up to 600), with a 24 px margin.
constexpr int VISIBLE = 300;
constexpr int MAX_SCROLL = 600;
constexpr int MARGIN = 24;

TEST(ConnectedScrollTest, KeepsTheSelectedButtonInView) {
    struct Case {
        const char* name;
        std::optional<ButtonExtent> selected;
        int scroll;
        std::optional<int> target;
    } const cases[] = {
        {"not-measured", std::nullopt, 100, std::nullopt},
        {"fully-visible-stays", ButtonExtent{150, 250}, 100, 100},
        {"visible-exactly-with-margins-stays", ButtonExtent{124, 376}, 100, 100},
        {"hidden-left-comes-to-the-margin", ButtonExtent{80, 160}, 100, 56},
        {"leading-margin-hidden", ButtonExtent{110, 200}, 100, 86},
        {"hidden-right-shows-right-edge-and-margin", ButtonExtent{380, 460}, 100, 184},
        // Wider than the view: the left edge stays in view rather than the right one.
        {"wider-than-view-stops-at-left-edge", ButtonExtent{420, 800}, 100, 420},
        {"never-below-zero", ButtonExtent{10, 90}, 50, 0},
        {"never-past-the-end", ButtonExtent{820, 900}, 100, 600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(connectedScrollTarget(c.selected, c.scroll, VISIBLE, MAX_SCROLL, MARGIN),
                  c.target)
            << c.name;
    }
}

TEST(ConnectedScrollTest, RowThatDoesNotScrollStaysAtZero) {
    EXPECT_EQ(connectedScrollTarget(ButtonExtent{200, 290}, 0, 300, 0, MARGIN), 0);
    EXPECT_EQ(connectedScrollTarget(ButtonExtent{0, 50}, 0, 300, -5, MARGIN), 0);
}

}  // namespace
}  // namespace cartavo::presentation
