#include "data/catalog/CatalogTitleNormalizer.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "ReferenceTable.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

struct KeyCase {
    const char* title;
    const char* key;
};

TEST(CatalogTitleNormalizerTest, MakesTitleKeys) {
    const KeyCase cases[] = {
        {"The Legend of Zelda: A Link to the Past (USA)", "the-legend-of-zelda-a-link-to-the-past"},
        {"Pokémon Snap", "pokemon-snap"},
        {"Final Fantasy VII [Disc 1]", "final-fantasy-vii"},
        {"Ōkami", "okami"},
        {"Assassin's Creed", "assassin-s-creed"},
        {"Title (Rev (A))",
         "title"},                 // the remark ends at the first ")"; the second is a separator
        {"ドラゴンクエスト", ""},  // another script only
        {"", ""},
        {" \t\n", ""},
        {"!!!", ""},
        {"Super (Mario) Bros", "super-bros"},  // a remark in the middle
        {"Title (USA", "title-usa"},           // no closing parenthesis: no remark
        {"Title USA)", "title-usa"},
        {"Title [b] (Europe) [!]", "title"},
        {"A [b (c] d)", "a-b"},  // parentheses first, then brackets
        {"Æther Øresund Straße", "ather-oresund-strase"},
        {"Łódź Œuvre", "odz-uvre"},  // Ł and Œ fold to nothing and separate
        {"  Street   Fighter II'  ", "street-fighter-ii"},
        {"Mega Man X4", "mega-man-x4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogTitleNormalizer::normalize(c.title), c.key) << c.title;
    }
}

// Spellings that look the same give the same key; remarks and "&" no longer glue or drop words.
TEST(CatalogTitleNormalizerTest, OneKeyForEverySpellingThatLooksTheSame) {
    const KeyCase cases[] = {
        {"Poke\u0301mon", "pokemon"},  // e and a combining acute
        {"POKÉMON", "pokemon"},
        {"POKE\u0301MON", "pokemon"},
        {"STRAẞE", "strase"},      // the capital sharp s lowers to ß, which folds to s
        {"İstanbul", "istanbul"},  // the dotted capital I lowers to a plain i
        {"Ａｌｅｘ", ""},          // full-width letters are no letters a to z
        {"Super(Mario)Bros", "super-bros"},
        {"Super[Mario]Bros", "super-bros"},
        {"Sonic & Knuckles", "sonic-and-knuckles"},
        {"Sonic&Knuckles", "sonic-and-knuckles"},
        {"Sonic and Knuckles", "sonic-and-knuckles"},
        {"Mario & Luigi: Superstar Saga", "mario-and-luigi-superstar-saga"},
        {"&", "and"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogTitleNormalizer::normalize(c.title), c.key) << c.title;
    }
}

TEST(CatalogTitleNormalizerTest, KeysHoldOnlyWordsJoinedBySingleHyphens) {
    const std::string noisy = "--The  (x)  Game!!  [y] -- 2 ,, & ... ü (";
    const std::string key = CatalogTitleNormalizer::normalize(noisy);
    EXPECT_EQ(key, "the-game-2-and-u");
    EXPECT_EQ(key.find("--"), std::string::npos);
}

struct SpellingCase {
    const char* title;
    std::vector<std::string> keys;
};

TEST(CatalogTitleNormalizerTest, SpellingsMoveALeadingArticleBehindTheMainTitle) {
    const SpellingCase cases[] = {
        {"The Legend of Zelda: A Link to the Past (USA)",
         {"the-legend-of-zelda-a-link-to-the-past", "legend-of-zelda-the-a-link-to-the-past"}},
        {"A Boy and His Blob", {"a-boy-and-his-blob", "boy-and-his-blob-a"}},
        {"The Lion King (Europe)", {"the-lion-king", "lion-king-the"}},
        {"An American Tail - Fievel Goes West",
         {"an-american-tail-fievel-goes-west", "american-tail-an-fievel-goes-west"}},
        {"Super Mario Bros.", {"super-mario-bros"}},
        {"THE GAME", {"the-game", "game-the"}},       // any letter case
        {"Thea", {"thea"}},                           // no blank after the article
        {"The", {"the"}},                             // nothing after it
        {"The A: B: C", {"the-a-b-c", "a-the-b-c"}},  // split once: "A, The - B: C"
        {"  the\tlast  ", {"the-last", "last-the"}},
        {"The Game\nTwo", {"the-game-two"}},  // "." of the pattern stops at a line feed
        {"", {}},
        {"   ", {}},
        {"(USA)", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogTitleNormalizer::spellings(c.title), c.keys) << c.title;
    }
}

// The fold table against its reference, row by row: every character of a row folds to the row's
// letter, and the table holds nothing else.
TEST(CatalogTitleNormalizerTest, FoldTableIsTheReferenceTable) {
    const auto rows = testing::readReferenceTable("fold-table.md");
    std::unordered_map<char32_t, char> expected;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 2u);
        ASSERT_EQ(row[1].size(), 1u) << row[1];
        const std::string& characters = row[0];
        for (size_t pos = 0; pos < characters.size();) {
            const char32_t cp = util::decodeUtf8(characters, pos);
            if (cp == ' ') continue;
            EXPECT_TRUE(expected.emplace(cp, row[1][0]).second) << row[0];
        }
    }
    EXPECT_EQ(CatalogTitleNormalizer::foldTable(), expected);
}

}  // namespace
}  // namespace cartavo::data
