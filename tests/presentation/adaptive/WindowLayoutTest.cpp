#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "presentation/adaptive/AppLayout.h"
#include "presentation/adaptive/DialogRoom.h"
#include "presentation/adaptive/PaneSplit.h"
#include "presentation/adaptive/WindowFoldBridge.h"

namespace cartavo::presentation {
namespace {

const Fold VERTICAL_SEPARATING{1000, 0, 1040, 1800, true, true};
const Fold VERTICAL_FLAT{1000, 0, 1040, 1800, true, false};
const Fold HORIZONTAL_SEPARATING{0, 900, 2000, 940, false, true};

TEST(AppLayoutTest, FramesAtTheThresholds) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float width;
        std::vector<Fold> folds;
        AppLayout layout;
    };
    const Case cases[] = {
        {390, {}, {false, false, false}},
        {500, {VERTICAL_SEPARATING}, {false, false, false}},
        {599, {VERTICAL_SEPARATING}, {false, false, false}},
        {599.9f, {}, {false, false, false}},
        {600, {}, {true, false, false}},
        {600, {VERTICAL_SEPARATING}, {true, true, false}},
        {700, {VERTICAL_SEPARATING}, {true, true, false}},
        {700, {VERTICAL_FLAT}, {true, false, false}},
        {700, {HORIZONTAL_SEPARATING}, {true, false, false}},
        {700, {HORIZONTAL_SEPARATING, VERTICAL_SEPARATING}, {true, true, false}},
        {839.9f, {}, {true, false, false}},
        {840, {}, {true, true, false}},
        {1199.9f, {}, {true, true, false}},
        {1200, {}, {true, true, true}},
        {inf, {}, {true, true, true}},
        {nan, {}, {true, true, true}},
        {nan, {VERTICAL_FLAT}, {true, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(appLayout(c.width, c.folds), c.layout) << c.width << " with " << c.folds.size();
    }
    EXPECT_EQ(toString(AppLayout{true, false, true}),
              "AppLayout(rail=true, twoPane=false, railExpanded=true)");
}

TEST(PaneSplitTest, SecondPaneWidth) {
    struct Case {
        float total;
        float width;
    };
    const Case cases[] = {{840, 378}, {1000, 450}, {1400, 560}, {600, 320}, {200, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(secondPaneWidth(c.total), c.width) << c.total;
}

TEST(PaneSplitTest, SplitFollowsAHingeThatDividesTheContainer) {
    struct Case {
        const char* name;
        float left;
        float width;
        std::vector<Fold> folds;
        float minPane;
        PaneSplit split;
    };
    const Case cases[] = {
        {"no fold", 0, 2000, {}, 700, {1100, 1100}},
        {"the hinge divides", 0, 2000, {VERTICAL_SEPARATING}, 700, {1000, 1040}},
        {"exactly minPane on the left", 0, 2000, {VERTICAL_SEPARATING}, 1000, {1000, 1040}},
        {"container beside a rail", 100, 1900, {VERTICAL_SEPARATING}, 700, {900, 940}},
        {"horizontal hinge is ignored", 0, 2000, {HORIZONTAL_SEPARATING}, 700, {1100, 1100}},
        {"flat hinge is ignored", 0, 2000, {VERTICAL_FLAT}, 700, {1100, 1100}},
        {"the first fold that leaves room wins",
         0,
         2000,
         {Fold{300, 0, 320, 1800, true, true}, VERTICAL_SEPARATING},
         700,
         {1000, 1040}},
        // Narrower than two minimal panes: a narrow pane rather than content on the hinge.
        {"less than minPane on a side", 0, 2000, {VERTICAL_SEPARATING}, 1001, {1000, 1040}},
        {"hinge left of the container", 1100, 900, {VERTICAL_SEPARATING}, 280, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paneSplit(c.left, c.width, c.folds, 900, c.minPane), c.split)
            << c.name << ": " << toString(paneSplit(c.left, c.width, c.folds, 900, c.minPane));
    }
}

// A foldable 700 dp wide (1 px per dp) with its hinge in the middle gets two panes beside an
// 80 dp rail; the halves leave less than 280 dp beside the rail, and still nothing lies on the
// hinge.
TEST(PaneSplitTest, NarrowFoldableKeepsContentOffTheHinge) {
    const Fold hinge{340, 0, 360, 900, true, true};
    const std::vector<Fold> folds{hinge};
    ASSERT_TRUE(appLayout(700, folds).twoPane);
    const float left = 80;
    const float width = 620;
    const PaneSplit split = paneSplit(left, width, folds, secondPaneWidth(width), MIN_PANE_WIDTH);
    EXPECT_LE(left + split.firstWidth, hinge.left);
    EXPECT_GE(left + split.secondStart, hinge.right);
}

TEST(WindowFoldBridgeTest, HoldsTheLastFoldOnly) {
    WindowFoldBridge bridge;
    int changes = 0;
    auto observation = bridge.observe([&] { ++changes; });
    bridge.setFold(1, 2, 3, 4, true, false);
    bridge.setFold(1000.25, 0, 1040.5, 1800, true, true);
    bridge.setFold(1000.25, 0, 1040.5, 1800, true, true);
    ASSERT_EQ(bridge.folds().size(), 1u);
    EXPECT_EQ(bridge.folds()[0], (Fold{1000.25f, 0, 1040.5f, 1800, true, true}));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(appLayout(700, bridge.folds()).twoPane);
    bridge.clearFold();
    EXPECT_TRUE(bridge.folds().empty());
    EXPECT_FALSE(appLayout(700, bridge.folds()).twoPane);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(toString(Fold{1, 2, 3, 4, true, false}),
              "Fold(left=1.0, top=2.0, right=3.0, bottom=4.0, isVertical=true, "
              "isSeparating=false)");
}

TEST(DialogRoomTest, TitleFitsAboveTheKeyboard) {
    struct Case {
        float height;
        float keyboard;
        float fontScale;
        bool fits;
    };
    const Case cases[] = {
        {100, 0, 1, true},     // no keyboard: always
        {531, 300, 1, false},  // 231 dp left
        {532, 300, 1, true},   // 232 dp
        {627, 300, 2, false},  // 327 dp at twice the text size
        {628, 300, 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialogTitleFits(c.height, c.keyboard, 0, 1, c.fontScale), c.fits) << c.height;
    }
    // Pixels become dp, and the top bar counts against the room.
    EXPECT_TRUE(dialogTitleFits(1064, 600, 0, 2, 1));
    EXPECT_FALSE(dialogTitleFits(1064, 600, 2, 2, 1));
}

}  // namespace
}  // namespace cartavo::presentation
