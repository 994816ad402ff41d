#include "util/text/TextForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sample {
enum class Colour { RED, GREEN };
inline std::string toString(Colour c) {
    return c == Colour::RED ? "RED" : "GREEN";
}
struct Point {
    int x;
    int y;
};
inline std::string toString(const Point& p) {
    return cartavo::util::RecordText("Point").add("x", p.x).add("y", p.y).str();
}
}  // namespace sample

namespace cartavo::util {
namespace {

TEST(TextFormTest, FloatsUseShortestDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.4f, "0.4"},
        {0.2f, "0.2"},
        {0.55f, "0.55"},
        {1.0f, "1.0"},
        {100.0f, "100.0"},
        {-1.5f, "-1.5"},
        {0.8f, "0.8"},
        {123456.7f, "123456.7"},
        {9999999.0f, "9999999.0"},
        {1e7f, "1.0E7"},
        {1e10f, "1.0E10"},
        {1.5e-5f, "1.5E-5"},
        {0.001f, "0.001"},
        {0.0001f, "1.0E-4"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {3.4028235e38f, "3.4028235E38"},
    };
    for (const auto& c : cases) EXPECT_EQ(floatText(c.value), c.text) << c.text;
    EXPECT_EQ(floatText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(floatText(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(TextFormTest, DoublesUseShortestDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {3600.0, "3600.0"},
        {0.55, "0.55"},
        {1e21, "1.0E21"},
        {1234567.0, "1234567.0"},
        {12345678.9, "1.23456789E7"},
        {2.5e-7, "2.5E-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(doubleText(c.value), c.text) << c.text;
    // A float widened to double shows its binary value, as it would in any double context.
    EXPECT_EQ(doubleText(static_cast<double>(0.4f)), "0.4000000059604645");
}

TEST(TextFormTest, RecordsListsAndNone) {
    const std::optional<std::string> none;
    const std::vector<std::string> names{"a", "b"};
    const std::string text = RecordText("Name")
                                 .add("a", 1)
                                 .add("b", "x")
                                 .add("c", none)
                                 .add("d", names)
                                 .add("e", 0.5f)
                                 .add("f", std::optional<int64_t>(-7))
                                 .add("g", true)
                                 .add("h", sample::Colour::GREEN)
                                 .add("i", std::vector<sample::Point>{{1, 2}})
                                 .str();
    EXPECT_EQ(text,
              "Name(a=1, b=x, c=null, d=[a, b], e=0.5, f=-7, g=true, h=GREEN, "
              "i=[Point(x=1, y=2)])");
    EXPECT_EQ(RecordText("Empty").str(), "Empty()");
    EXPECT_EQ(textOf(std::vector<int>{}), "[]");
}

}  // namespace
}  // namespace cartavo::util
