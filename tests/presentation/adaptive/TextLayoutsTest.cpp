#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "presentation/adaptive/TextLayouts.h"

namespace cartavo::presentation {
namespace {

// A wrapping text: `natural` wide on one line, its longest word `longest` wide, 20 px a line.
Measurable text(int longest, int natural) {
    return {longest, [natural](const Constraints& c) {
                int width = c.maxWidth ? std::min(natural, *c.maxWidth) : natural;
                width = std::max({width, c.minWidth, 1});
                const int lines = (natural + width - 1) / width;
                return Size{width, 20 * lines};
            }};
}

// A piece that keeps its own size.
Measurable box(int width, int height) {
    return {width, [width, height](const Constraints& c) {
                return Size{std::max(width, c.minWidth), height};
            }};
}

Constraints bounded(int width) {
    return {0, width, 0, std::nullopt};
}

TEST(WordsWithAsideTest, AsideMovesBelowWhenTheWordsWouldBeSqueezed) {
    struct Case {
        const char* name;
        int width;
        int longestWord;
        float fontScale;
        bool stacked;
    };
    const Case cases[] = {
        // 360 - 120 leaves 240, at least 96.
        {"side by side", 360, 80, 1, false},
        {"a word wider than the space", 360, 241, 1, true},
        {"a word exactly as wide as the space", 360, 240, 1, false},
        // 96 x 3 = 288 > 240.
        {"large text needs more room", 360, 80, 3, true},
        // 96 x 2.5 = 240: exactly enough.
        {"exactly the room large text needs", 360, 80, 2.5f, false},
    };
    for (const Case& c : cases) {
        const AsideLayout layout =
            wordsWithAside(bounded(c.width), text(c.longestWord, 500), box(120, 30),
                           MIN_WORDS_WIDTH, c.fontScale, VerticalAlignment::Center);
        EXPECT_EQ(layout.stacked, c.stacked) << c.name;
        EXPECT_EQ(layout.size.width, c.width) << c.name;
    }
}

TEST(WordsWithAsideTest, PlacesTheWordsAndTheAside) {
    // Side by side: words 240 wide over three lines (60 high), the aside centred at the end.
    const AsideLayout beside = wordsWithAside(bounded(360), text(80, 500), box(120, 30),
                                              MIN_WORDS_WIDTH, 1, VerticalAlignment::Center);
    EXPECT_EQ(beside.size, (Size{360, 60}));
    EXPECT_EQ(beside.words, (Place{0, 0, 240, 60}));
    EXPECT_EQ(beside.aside, (Place{240, 15, 120, 30}));
    const AsideLayout bottom = wordsWithAside(bounded(360), text(80, 500), box(120, 30),
                                              MIN_WORDS_WIDTH, 1, VerticalAlignment::Bottom);
    EXPECT_EQ(bottom.aside.y, 30);

    // Stacked: the words take the whole width, the aside sits below at the start, not stretched.
    const AsideLayout below = wordsWithAside(bounded(360), text(80, 500), box(120, 30),
                                             MIN_WORDS_WIDTH, 3, VerticalAlignment::Center);
    EXPECT_EQ(below.words, (Place{0, 0, 360, 40}));
    EXPECT_EQ(below.aside, (Place{0, 40, 120, 30}));
    EXPECT_EQ(below.size, (Size{360, 70}));

    // Unbounded: the words at their own width, then the aside.
    const AsideLayout loose =
        wordsWithAside({}, text(80, 500), box(120, 30), MIN_WORDS_WIDTH, 3, VerticalAlignment::Top);
    EXPECT_FALSE(loose.stacked);
    EXPECT_EQ(loose.size, (Size{620, 30}));
    EXPECT_EQ(loose.aside, (Place{500, 0, 120, 30}));
}

TEST(SideBySideOrStackedTest, HalvesOrAStack) {
    struct Case {
        const char* name;
        int width;
        std::vector<Measurable> children;
        bool sideBySide;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"two that fit: (360 - 16) / 2 = 172, the second at 188",
         360,
         {text(100, 100), text(100, 300)},
         true,
         {{0, 0, 172, 20}, {188, 0, 172, 40}}},
        {"an odd pixel goes to the gap",
         361,
         {text(100, 100), text(100, 100)},
         true,
         {{0, 0, 172, 20}, {189, 0, 172, 20}}},
        {"a child wider than a half",
         360,
         {text(173, 173), text(100, 100)},
         false,
         {{0, 0, 173, 20}, {0, 28, 100, 20}}},
        {"three children always stack",
         2000,
         {box(10, 10), box(10, 10), box(10, 10)},
         false,
         {{0, 0, 10, 10}, {0, 18, 10, 10}, {0, 36, 10, 10}}},
    };
    for (const Case& c : cases) {
        const ChildrenLayout layout = sideBySideOrStacked(bounded(c.width), c.children, 16, 8);
        EXPECT_EQ(layout.sideBySide, c.sideBySide) << c.name;
        EXPECT_EQ(layout.children, c.places) << c.name;
        EXPECT_EQ(layout.size.width, c.width) << c.name;
    }
    const std::vector<Measurable> two{box(30, 10), box(50, 10)};
    const ChildrenLayout unbounded = sideBySideOrStacked({}, two, 16, 8);
    EXPECT_FALSE(unbounded.sideBySide);
    EXPECT_EQ(unbounded.size, (Size{50, 28}));
    EXPECT_EQ(sideBySideOrStacked({}, {}, 16, 8).size, (Size{0, 0}));
}

TEST(LabelsAndValuesTest, LabelColumnAdaptsToTheLabels) {
    struct Case {
        const char* name;
        int labelWord;
        int labelWidth;
    };
    // 300 wide with an 8 px gap: the label column lies between 100 and 146.
    const Case cases[] = {
        {"short labels take a third", 60, 100},
        {"between the bounds", 120, 120},
        {"long labels take at most half of the rest", 200, 146},
    };
    for (const Case& c : cases) {
        const std::vector<Measurable> grid{text(c.labelWord, c.labelWord), text(40, 400),
                                           text(30, 30), text(40, 40)};
        const ChildrenLayout layout = labelsAndValues(bounded(300), grid, 8, 2);
        ASSERT_EQ(layout.children.size(), 4u) << c.name;
        const int valueX = c.labelWidth + 8;
        const int valueWidth = 300 - valueX;
        EXPECT_EQ(layout.children[1].x, valueX) << c.name;
        EXPECT_EQ(layout.children[3].x, valueX) << c.name;
        EXPECT_EQ(layout.children[1].width, valueWidth) << c.name;
        // The long value wraps in its column; the second row starts below the taller cell.
        const int firstRow = std::max(layout.children[0].height, layout.children[1].height);
        EXPECT_EQ(layout.children[2].y, firstRow + 2) << c.name;
        EXPECT_EQ(layout.size.height, firstRow + 2 + 20) << c.name;
    }
    // An unpaired last label stands alone.
    const std::vector<Measurable> odd{text(50, 50), text(40, 40), text(30, 30)};
    const ChildrenLayout layout = labelsAndValues(bounded(300), odd, 8, 2);
    ASSERT_EQ(layout.children.size(), 3u);
    EXPECT_EQ(layout.children[2], (Place{0, 22, 30, 20}));
}

TEST(ReadableWidthTest, CentresContentAtMostTheReadableWidth) {
    const Measurable fill{0, [](const Constraints& c) {
                              return Size{c.maxWidth.value_or(0), 10};
                          }};
    const ReadableLayout wide = readableWidth(bounded(1000), 640, fill);
    EXPECT_EQ(wide.size, (Size{1000, 10}));
    EXPECT_EQ(wide.content, (Place{180, 0, 640, 10}));
    const ReadableLayout narrow = readableWidth(bounded(400), 640, fill);
    EXPECT_EQ(narrow.size, (Size{400, 10}));
    EXPECT_EQ(narrow.content, (Place{0, 0, 400, 10}));
    EXPECT_EQ(readableWidth({}, 640, fill).size, (Size{640, 10}));

    EXPECT_FLOAT_EQ(readableSidePadding(1000, 640), 180);
    EXPECT_FLOAT_EQ(readableSidePadding(400, 640), 0);
}

TEST(TextSizeTest, LargeTextAndLowWindow) {
    EXPECT_TRUE(largeText(1.3f));
    EXPECT_FALSE(largeText(1.29f));
    EXPECT_FALSE(lowWindow(480, 1));
    EXPECT_TRUE(lowWindow(479, 1));
    EXPECT_FALSE(lowWindow(960, 2));
    EXPECT_FALSE(lowWindow(std::nanf(""), 1));
}

}  // namespace
}  // namespace cartavo::presentation
