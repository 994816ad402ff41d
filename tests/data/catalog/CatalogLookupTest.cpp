#include "data/catalog/CatalogLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReferenceTable.h"
#include "data/catalog/CatalogTitleNormalizer.h"

namespace cartavo::data {
namespace {

using domain::CatalogGame;
using Query = CatalogLookup::Query;
using WordMatch = CatalogLookup::WordMatch;

TEST(CatalogLookupTest, TextWithoutWordsGivesAnEmptyQuery) {
    for (const char* text : {"", "   ", "!?-", "(USA)", "ドラゴン"}) {
        EXPECT_EQ(CatalogLookup::query(text), Query{}) << text;
    }
}

TEST(CatalogLookupTest, GluedAbbreviationSplitsAndGainsItsTitleAndNumeral) {
    const Query query = CatalogLookup::query("ff7");
    EXPECT_EQ(toString(query),
              "Query(words=[[WordMatch(text=ff, wholeWord=false), WordMatch(text=final-fantasy, "
              "wholeWord=false)], [WordMatch(text=7, wholeWord=false), WordMatch(text=vii, "
              "wholeWord=true)]], spellings=[ff-7, ff-vii, final-fantasy-7, final-fantasy-vii])");
}

TEST(CatalogLookupTest, WordsAndTheirAlternatives) {
    const struct {
        const char* text;
        std::vector<std::vector<WordMatch>> words;
    } cases[] = {
        // n is no abbreviation: the token stays whole.
        {"n64", {{{"n64", false}}}},
        {"x", {{{"x", false}, {"10", true}}}},
        {"10", {{{"10", false}, {"x", true}}}},
        {"21 0", {{{"21", false}}, {{"0", false}}}},
        {"007", {{{"007", false}, {"vii", true}}}},
        {"99999999999", {{{"99999999999", false}}}},  // beyond 32 bits: no numeral
        {"mk", {{{"mk", false}, {"mortal-kombat", false}, {"mario-kart", false}}}},
        {"pkmn", {{{"pkmn", false}, {"pokemon", false}}}},
        {"Mario mario MARIO", {{{"mario", false}}}},  // a repeated word is searched once
        {"tlou2", {{{"tlou", false}, {"the-last-of-us", false}}, {{"2", false}, {"ii", true}}}},
        {"abc7", {{{"abc7", false}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogLookup::query(c.text).words, c.words) << c.text;
    }
}

TEST(CatalogLookupTest, KeepsTheFirstSixteenSpellingsInOrder) {
    // mk has 3 alternatives, mp 3, 2 two: 18 combinations, the first 16 kept.
    const Query query = CatalogLookup::query("mk mp 2");
    ASSERT_EQ(query.spellings.size(), CatalogLookup::MAX_SPELLINGS);
    EXPECT_EQ(query.spellings.front(), "mk-mp-2");
    EXPECT_EQ(query.spellings[1], "mk-mp-ii");
    EXPECT_EQ(query.spellings[2], "mk-metroid-prime-2");
    EXPECT_EQ(query.spellings.back(), "mario-kart-metroid-prime-ii");
}

// A pasted page of words would otherwise make a statement SQLite refuses to prepare.
TEST(CatalogLookupTest, TakesAtMostThirtyTwoWords) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "word" + std::to_string(i) + " ";
    const Query query = CatalogLookup::query(text);
    ASSERT_EQ(query.words.size(), CatalogLookup::MAX_WORDS);
    EXPECT_EQ(query.words.front().front().text, "word0");
    EXPECT_EQ(query.words.back().front().text, "word31");
    EXPECT_EQ(query.spellings.size(), 1u);
}

CatalogGame row(std::string platform, std::string titleKey, std::string region,
                std::optional<std::string> noIntroName = std::nullopt) {
    return CatalogGame{.id = 1,
                       .platform = std::move(platform),
                       .platformDisplay = "P",
                       .title = titleKey,
                       .titleNormalized = titleKey,
                       .noIntroName = std::move(noIntroName),
                       .region = std::move(region),
                       .mediaType = "cartridge"};
}

TEST(CatalogLookupTest, MatchClassOfTitleKeysAndNoIntroNames) {
    const auto ranking = CatalogLookup::rank("zelda link");
    EXPECT_EQ(ranking.matchClass(row("snes", "zelda-link", "usa")), 0);
    EXPECT_EQ(ranking.matchClass(row("snes", "zelda-link-the-past", "usa")), 1);
    EXPECT_EQ(ranking.matchClass(row("snes", "link-of-zelda", "usa")), 2);
    EXPECT_EQ(ranking.matchClass(row("snes", "zelda", "usa")), 3);
    // The No-Intro name's key counts when it is better.
    EXPECT_EQ(ranking.matchClass(row("snes", "zelda", "usa", "Zelda Link (USA)")), 0);
    // The article spelling of the typed text counts as exact.
    EXPECT_EQ(CatalogLookup::rank("The Lion King").matchClass(row("snes", "lion-king-the", "usa")),
              0);
}

TEST(CatalogLookupTest, RankingOrder) {
    const auto ranking = CatalogLookup::rank("mario");
    std::vector<CatalogGame> rows{
        row("snes", "mario", "japan"),                        // exact, other region
        row("nes", "mario-bros", "usa", "Mario Bros (Unl)"),  // pirate or unlicensed
        row("snes", "mario", "brazil-korea"),                 // exact, known part
        row("snes", "mario", "asia"),                         // exact, no known region part
        row("nes", "mario", "usa"),                           // exact, known region
        row("n64", "super-mario", "europe"),
        row("c64", "super-mario", "europe"),     // platform neither list knows
        row("switch", "super-mario", "europe"),  // modern platform
        row("nes", "super-mario-bros", "europe"),
    };
    std::stable_sort(rows.begin(), rows.end(), ranking);
    std::vector<std::string> order;
    for (const auto& r : rows)
        order.push_back(r.platform + ":" + r.titleNormalized + ":" + r.region);
    // Exact with a known region first; then the others by region class, match class, platform
    // and length; a region without a known part and pirate releases last.
    EXPECT_EQ(order,
              (std::vector<std::string>{
                  "nes:mario:usa", "snes:mario:japan", "snes:mario:brazil-korea",
                  "nes:super-mario-bros:europe", "n64:super-mario:europe", "c64:super-mario:europe",
                  "switch:super-mario:europe", "snes:mario:asia", "nes:mario-bros:usa"}));
}

// Of two rows tied on the first two keys, japan sorts after europe or canada whatever the match.
TEST(CatalogLookupTest, OtherRegionsComeAfterTheMainOnes) {
    const auto ranking = CatalogLookup::rank("zelda");
    EXPECT_TRUE(ranking(row("snes", "xyz-zelda-abc", "europe"), row("snes", "zelda-abc", "japan")));
    EXPECT_TRUE(ranking(row("snes", "abc-zelda", "canada"), row("snes", "zelda-abc", "japan")));
    EXPECT_FALSE(ranking(row("snes", "zelda-abc", "japan"), row("snes", "zeldas", "europe")));
    for (const char* region : {"usa", "world", "usa-europe", "europe", "europe-brazil", "uk",
                               "australia", "australia-uk", "canada"}) {
        EXPECT_FALSE(CatalogLookup::isOtherRegion(region)) << region;
    }
    for (const char* region :
         {"japan", "france", "germany", "brazil", "asia", "japan-usa", "korea"}) {
        EXPECT_TRUE(CatalogLookup::isOtherRegion(region)) << region;
    }
}

TEST(CatalogLookupTest, PlatformOrder) {
    EXPECT_EQ(CatalogLookup::platformOrder("nes"), 0);
    EXPECT_EQ(CatalogLookup::platformOrder("wiiu"), 32);
    EXPECT_EQ(CatalogLookup::platformOrder("c64"), 500);
    EXPECT_EQ(CatalogLookup::platformOrder("unknown"), 500);
    EXPECT_EQ(CatalogLookup::platformOrder("switch"), 1000);
    EXPECT_EQ(CatalogLookup::platformOrder("ps5"), 1003);
    EXPECT_EQ(CatalogLookup::retroPlatforms().size(), 33u);
    EXPECT_EQ(CatalogLookup::otherRegions().size(), 11u);
    EXPECT_EQ(CatalogLookup::knownRegions().size(), 16u);
}

TEST(CatalogLookupTest, PirateOrUnlicensedOnlyAsWritten) {
    EXPECT_TRUE(CatalogLookup::isPirateOrUnlicensed(row("nes", "a", "usa", "A (Pirate)")));
    EXPECT_TRUE(CatalogLookup::isPirateOrUnlicensed(row("nes", "a", "usa", "A (USA) (Unl)")));
    EXPECT_FALSE(CatalogLookup::isPirateOrUnlicensed(row("nes", "a", "usa", "A (pirate)")));
    EXPECT_FALSE(CatalogLookup::isPirateOrUnlicensed(row("nes", "a", "usa")));
}

TEST(CatalogLookupTest, AbbreviationsAreTheReferenceTable) {
    std::map<std::string, std::vector<std::string>, std::less<>> expected;
    for (const auto& r : testing::readReferenceTable("abbreviations.md")) {
        ASSERT_EQ(r.size(), 2u);
        const auto abbreviation = testing::listCell(r[0]);
        ASSERT_EQ(abbreviation.size(), 1u);
        auto& keys = expected[abbreviation.front()];
        for (const std::string& title : testing::listCell(r[1])) {
            keys.push_back(CatalogTitleNormalizer::normalize(title));
        }
    }
    EXPECT_EQ(CatalogLookup::abbreviations(), expected);
}

}  // namespace
}  // namespace cartavo::data
