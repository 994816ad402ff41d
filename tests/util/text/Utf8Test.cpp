#include "util/text/Utf8.h"

#include <gtest/gtest.h>

namespace cartavo::util {
namespace {

TEST(Utf8Test, CountsUtf16CodeUnits) {
    struct Case {
        const char* name;
        std::string_view text;
        size_t units;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"ascii", "Zelda", 5},
        {"two-byte", "Pokémon", 7},
        {"three-byte", "ゼルダ", 3},
        {"emoji is a surrogate pair", "a\U0001F3AEb", 4},
        {"stray continuation byte", "a\x80z", 3},
        {"truncated sequence", "a\xE3\x82", 3},
        {"surrogate encoded in UTF-8", "\xED\xA0\x80", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.name;
}

TEST(Utf8Test, CutsNeverSplitACodePoint) {
    struct Case {
        const char* name;
        std::string_view text;
        size_t max;
        std::string_view kept;
    };
    const Case cases[] = {
        {"shorter than the limit", "Mario", 80, "Mario"},
        {"exact", "Mario", 5, "Mario"},
        {"ascii cut", "Mario", 3, "Mar"},
        {"accent stays whole", "Pokémon", 4, "Poké"},
        {"emoji straddling the limit goes whole", "ab\U0001F3AE", 3, "ab"},
        {"emoji ending at the limit stays", "ab\U0001F3AE", 4, "ab\U0001F3AE"},
        {"zero", "abc", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(takeUtf16(c.text, c.max), c.kept) << c.name;

    // 79 letters then an emoji: the cut at 80 units keeps no half of the pair.
    const std::string long79 = std::string(79, 'x') + "\U0001F3AE";
    EXPECT_EQ(takeUtf16(long79, 80), std::string(79, 'x'));
    EXPECT_TRUE(isValidUtf8(takeUtf16(long79, 80)));
    EXPECT_EQ(dropUtf16("ab\U0001F3AEc", 2), "\U0001F3AEc");
    EXPECT_EQ(dropUtf16("ab\U0001F3AEc", 4), "c");
}

TEST(Utf8Test, EncodesAndValidates) {
    std::string out;
    for (char32_t cp : {U'A', U'é', U'€', U'\U0001F3AE'}) appendUtf8(out, cp);
    EXPECT_EQ(out, "Aé€\U0001F3AE");
    EXPECT_TRUE(isValidUtf8(out));
    std::string bad;
    appendUtf8(bad, 0xD800);
    EXPECT_EQ(bad, "\uFFFD");
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));          // overlong "/"
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
}

TEST(Utf8Test, ComparesByUtf16CodeUnits) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    for (const Case& c : {
             Case{"abc", "abd", -1},
             Case{"ab", "abc", -1},
             Case{"", "", 0},
             Case{"é", "é", 0},
             Case{"Z", "a", -1},
             // U+1F600 is the surrogate pair D83D DE00, below U+FF21 in UTF-16, above it in UTF-8.
             Case{"\U0001F600", "\uFF21", -1},
             Case{"\uFFFF", "\U00010000", 1},
             Case{"\U00010001", "\U00010000", 1},
         }) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(compareUtf16(c.a, c.b), c.order);
        EXPECT_EQ(compareUtf16(c.b, c.a), -c.order);
    }
}

}  // namespace
}  // namespace cartavo::util
