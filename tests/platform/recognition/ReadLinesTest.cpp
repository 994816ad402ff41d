// How the lines of two reading passes over one photo come together.

#include "platform/recognition/readers/ReadLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cartavo::platform::readers {
namespace {

Line at(int top, std::string text, int worth, int left = 100, int right = 700) {
    return Line{left, top, right, top + 40, std::move(text), worth};
}

std::vector<std::string> textsOf(const Reading& reading) {
    std::vector<std::string> texts;
    for (const Line& line : reading.lines) texts.push_back(line.text);
    return texts;
}

// Each case: the first pass's lines, the second's, whether the second may replace, what comes
// out. Before lines of words counted, a line of more characters won: marks over busy art beat the
// title they covered, and the title spaced out over a code line was lost to the code.
TEST(ReadLinesTest, MergesTwoPassesByPlaceAndByWordsRead) {
    struct Case {
        const char* name;
        std::vector<Line> first;
        std::vector<Line> second;
        bool replace;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a line where the first read nothing goes in by position",
         {at(100, "GAME BOY", 7), at(500, "DMG-WT", 6)},
         {at(300, "WORDTRIS", 8)},
         true,
         {"GAME BOY", "WORDTRIS", "DMG-WT"}},
        {"marks with more characters do not take the place of words",
         {at(300, "ALADDIN", 7)},
         {at(305, "4&2 ee,ii Sifts aa", 0)},
         true,
         {"ALADDIN"}},
        {"words take the place of marks",
         {at(300, "Atthl| ee ||", 0)},
         {at(305, "Athletic World", 13)},
         true,
         {"Athletic World"}},
        {"between two lines of marks, the one of more characters",
         {at(300, "ns", 0)},
         {at(302, "ne simpsonst", 0)},
         true,
         {"ne simpsonst"}},
        {"a line of more words goes beside another line of words in the same place",
         {at(300, "CA M E LOT } pete ae", 4)},
         {at(310, "DMG-ACNP-EUR", 10)},
         true,
         {"CA M E LOT } pete ae", "DMG-ACNP-EUR"}},
        {"a line of fewer words in the same place is dropped",
         {at(300, "QUEST FOR", 8)},
         {at(300, "QUE5T", 0)},
         true,
         {"QUEST FOR"}},
        {"without replacing, the first's line stays whatever the second read there",
         {at(300, "Boukya", 0)},
         {at(300, "Boukyaku no Senritsu", 16), at(600, "2 PLAYERS", 7)},
         false,
         {"Boukya", "2 PLAYERS"}},
        {"lines beside each other on one row are different places",
         {at(300, "MOTOCROSS", 9, 100, 400)},
         {at(300, "MANIACS", 7, 450, 700)},
         true,
         {"MOTOCROSS", "MANIACS"}},
    };
    for (const Case& c : cases) {
        const Reading out = merged(Reading{c.first, 3}, Reading{c.second, 5}, c.replace);
        EXPECT_EQ(textsOf(out), c.expected) << c.name;
        EXPECT_EQ(out.words, 5) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::platform::readers
