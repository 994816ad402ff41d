// The evidence layer's word rules: which words of a label count, near matches by length, and how
// well a title shows among a label's words.

#include "data/recognition/evidence/EvidenceWords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cartavo::data {
namespace {

using Words = std::vector<std::string>;
using Shown = EvidenceWords::Shown;

// Pins down how label text becomes words and how those words are held against a title. Text is
// first cut into words, either with noise removed or nearly as printed; single words are then
// compared with a tolerance that grows with length; and a whole title is scored by how many of its
// words were found, found exactly or missed. The scores have an order, so that the better shown of
// two titles can be picked. Numbers are treated strictly at every step, since often only a number
// tells a game from its sequel.
TEST(EvidenceWordsTest, SignificantWordsDropPlatformsNoiseAndStopWords) {
    struct Case {
        const char* name;
        const char* text;
        Words expected;
    };
    // The expected words stand in label order. A platform name goes as a whole phrase, so the
    // "super" of the title stays while the one in the console's name goes. Such a phrase may run
    // over a line break, but a player count may not: joined lines would let "3" be read as part of
    // "1-2 PLAYERS".
    const Case cases[] = {
        {"platform name and brand noise go",
         "SUPER MARIO WORLD\nSUPER NINTENDO ENTERTAINMENT SYSTEM",
         {"super", "mario", "world"}},
        {"c and r stay, other stop words go",
         "The Legend of Zelda R C",
         {"legend", "zelda", "r", "c"}},
        {"disc numbers, player counts and ratings go",
         "Final Fantasy VII Disc 1 of 3 1-2 Players Everyone 10+",
         {"final", "fantasy", "vii"}},
        {"s and version go; accents fold", "Pokémon's Gold Version", {"pokemon", "gold"}},
        {"repeats keep the first", "Mega Man 2 Mega Man", {"mega", "man", "2"}},
        {"bracketed remarks go", "Tetris (World) [!]", {"tetris"}},
        {"nothing but noise", "Licensed by Nintendo", {}},
        // A player count on the next line must not take the number that ends a title's line.
        {"a title's number over a player count stays",
         "MORTAL KOMBAT 3\n1-2 PLAYERS",
         {"mortal", "kombat", "3"}},
        {"a number alone over a player count stays",
         "007\n1 PLAYER\nTOMORROW NEVER DIES",
         {"007", "tomorrow", "never", "dies"}},
        {"a platform name over two lines still goes",
         "GAME BOY\nADVANCE\nFAMILY FEUD",
         {"family", "feud"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvidenceWords::significantWords(c.text), c.expected) << c.name;
    }
}

// Unlike significantWords, this keeps the second "mega" and the brand name, while "The" and the
// bracketed "(C)" still leave no word.
TEST(EvidenceWordsTest, PlainWordsKeepRepeatsAndNoiseButNoStopWord) {
    EXPECT_EQ(EvidenceWords::plainWords("The Mega Man (C) Nintendo\nMega"),
              (Words{"mega", "man", "nintendo", "mega"}));
}

TEST(EvidenceWordsTest, NearMatchAllowsEditsByTheTitleWordsLength) {
    struct Case {
        const char* label;
        const char* title;
        bool near;
    };
    // The length of the title's word sets the tolerance. Two swapped letters cost two edits:
    // "castlevanai" just passes, and one more wrong letter makes three and fails. The last two
    // pairs differ by a single character, yet are refused because another numeral means another
    // game.
    const Case cases[] = {
        {"mar", "map", false},         // 3 characters must match exactly
        {"marjo", "mario", true},      // 5 letters: one wrong letter
        {"mxrjo", "mario", false},     // but not two
        {"fantasx", "fantasy", true},  // 7 letters may have two edits
        {"fanxasx", "fantasy", true},
        {"castlevanai", "castlevania", true},   // 11 letters: two edits
        {"cestlevanai", "castlevania", false},  // but not three
        {"hedgehogs", "hedgehog", true},        // an insertion counts as one
        {"world", "worlds", true},
        {"world", "worldwide", false},  // lengths apart by more than allowed
        {"iiii", "viii", false},        // a Roman numeral never matches nearly
        {"1943", "1942", false},        // nor do digits
    };
    for (const Case& c : cases) {
        // The label's word comes first here, while shownIn takes the title first; the types would
        // not reveal a swap.
        EXPECT_EQ(EvidenceWords::nearMatch(c.label, c.title), c.near)
            << c.label << " / " << c.title;
    }
}

TEST(EvidenceWordsTest, ShownInCountsFoundExactAndMissing) {
    struct Case {
        const char* name;
        Words title;
        Words label;
        // Empty means that the title does not count as shown at all, which differs from a Shown
        // that has missing words.
        std::optional<Shown> expected;
    };
    // Half of the words can be enough: two of four pass, one of four does not. What was found must
    // also carry weight, so short words or a lone number do not excuse a missing word. A missing
    // number rules the title out even with two of three words found. In the "marxo" case the label
    // word is near both title words but is used up by the first, giving one found and one missing.
    const Case cases[] = {
        {"all exact",
         {"super", "mario", "world"},
         {"super", "mario", "world", "snes"},
         Shown{3, 3, 0}},
        {"one nearly", {"super", "mario", "world"}, {"super", "marjo", "world"}, Shown{3, 2, 0}},
        {"a number of the title must be exact: iii is not ii",
         {"final", "fantasy", "iii"},
         {"final", "fantasy", "ii"},
         std::nullopt},
        {"four words, two found",
         {"star", "wars", "shadows", "empire"},
         {"star", "wars"},
         Shown{2, 2, 2}},
        {"four words, one found", {"star", "wars", "shadows", "empire"}, {"wars"}, std::nullopt},
        {"a word missing and only short words found",
         {"ab", "cd", "ef", "gh"},
         {"ab", "cd"},
         std::nullopt},
        {"a word missing and only a number found", {"2", "hedgehog"}, {"2"}, std::nullopt},
        {"one label word serves one title word", {"mario", "marjo"}, {"marxo"}, Shown{1, 0, 1}},
        {"no title words", {}, {"mario"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvidenceWords::shownIn(c.title, c.label), c.expected) << c.name;
    }
}

// More missing words rank lower, so the third field counts the opposite way to the first two; a
// plain comparison field by field would get the last pair wrong.
TEST(EvidenceWordsTest, ShownOrdersByFoundThenExactThenFewerMissing) {
    EXPECT_GT((Shown{3, 1, 0}), (Shown{2, 2, 0}));
    EXPECT_GT((Shown{2, 2, 0}), (Shown{2, 1, 0}));
    EXPECT_GT((Shown{2, 2, 0}), (Shown{2, 2, 1}));
    EXPECT_EQ(toString(Shown{2, 1, 1}), "Shown(found=2, exact=1, missing=1)");
}

}  // namespace
}  // namespace cartavo::data
