#include "data/catalog/IgdbMatchCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ReferenceTable.h"

namespace cartavo::data {
namespace {

using domain::CatalogGame;

TEST(IgdbMatchCheckTest, DisplayTitleOfNoIntroNames) {
    const struct {
        const char* name;
        const char* title;
    } cases[] = {
        {"Legend of Zelda, The - A Link to the Past (USA)",
         "The Legend of Zelda: A Link to the Past"},
        {"Legend of Zelda, The (USA) (Rev 1)", "The Legend of Zelda"},
        {"Super Mario Bros. 3 (USA)", "Super Mario Bros. 3"},
        {"Legend of Zelda, the", "Legend of Zelda, the"},  // the article is lower case
        {"Boy and His Blob, A - Trouble on Blobolonia (USA)",
         "A Boy and His Blob: Trouble on Blobolonia"},
        {"American Tail, An - Fievel Goes West (USA)", "An American Tail: Fievel Goes West"},
        {"Addams Family, The - Pugsley's Scavenger Hunt (Europe)",
         "The Addams Family: Pugsley's Scavenger Hunt"},
        {"Title [b] (Europe) [!]", "Title"},
        {"Title (Europe]", "Title"},  // "(" to the next ")" or "]"
        {"Mega Man - The Wily Wars (Europe)", "Mega Man: The Wily Wars"},
        {"Dinosaurs, The, A (Japan)", "A Dinosaurs, The"},  // the first place that fits
        {"Theme, Then (USA)", "Theme, Then"},               // "Then" is no article
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(IgdbMatchCheck::displayTitle(c.name), c.title) << c.name;
}

TEST(IgdbMatchCheckTest, CompareKeySpellsOutAmpersandAndPlus) {
    EXPECT_EQ(IgdbMatchCheck::compareKey("Sonic & Knuckles"), "sonic-and-knuckles");
    EXPECT_EQ(IgdbMatchCheck::compareKey("Sonic and Knuckles"), "sonic-and-knuckles");
    EXPECT_EQ(IgdbMatchCheck::compareKey("Mario + Rabbids"), "mario-plus-rabbids");
    EXPECT_EQ(IgdbMatchCheck::compareKey("Mario+Rabbids"), "mario-plus-rabbids");
}

CatalogGame withMetadata(std::string platform, std::string title, std::string noIntroName,
                         int32_t year) {
    return CatalogGame{.id = 7,
                       .platform = std::move(platform),
                       .platformDisplay = "Display",
                       .title = std::move(title),
                       .titleNormalized = "key",
                       .noIntroName = std::move(noIntroName),
                       .region = "europe",
                       .regionRaw = "Europe",
                       .version = "v1.1",
                       .revisionNumber = "1",
                       .releaseDate = "2019-05-01",
                       .releaseYear = year,
                       .publisher = "Publisher",
                       .developer = "Developer",
                       .genres = "Action",
                       .summary = "Summary",
                       .igdbId = 99,
                       .igdbCoverImageId = "co1",
                       .igdbScreenshotImageIds = "sc1,sc2",
                       .theGamesDbId = 5,
                       .mediaType = "cartridge"};
}

TEST(IgdbMatchCheckTest, StripsMetadataThatBelongsToALaterGameOfAnotherTitle) {
    const CatalogGame game = withMetadata("nes", "Mystery Remake", "Mystery Quest (USA)", 2019);
    const CatalogGame screened = IgdbMatchCheck::screen(game);
    CatalogGame expected = game;
    expected.title = "Mystery Quest";
    expected.releaseDate.reset();
    expected.releaseYear.reset();
    expected.publisher.reset();
    expected.developer.reset();
    expected.genres.reset();
    expected.summary.reset();
    expected.igdbId.reset();
    expected.igdbCoverImageId.reset();
    expected.igdbScreenshotImageIds.reset();
    EXPECT_EQ(screened, expected);
}

TEST(IgdbMatchCheckTest, KeepsRowsItCannotDoubt) {
    const CatalogGame cases[] = {
        withMetadata("wii", "Other", "Name (USA)", 2030),          // no last year for the platform
        withMetadata("nes", "Other", "Name (USA)", 1998),          // exactly last year + 3
        withMetadata("nes", "THE NAME", "Name, The (USA)", 2019),  // only case differs
        withMetadata("nes", "Pokémon Gold", "Pokemon Gold (USA)", 2019),
        withMetadata("nes", "Sonic and Knuckles", "Sonic & Knuckles (USA)", 2019),
        withMetadata("nes", "Mario Plus Rabbids", "Mario + Rabbids (USA)", 2019),
        withMetadata("nes", "Title [Hack]", "Title (USA) (Rev 1)", 2019),
    };
    for (const CatalogGame& game : cases) {
        EXPECT_EQ(IgdbMatchCheck::screen(game), game) << game.title;
    }
    CatalogGame noName = withMetadata("nes", "Other", "x", 2019);
    noName.noIntroName.reset();
    EXPECT_EQ(IgdbMatchCheck::screen(noName), noName);
    CatalogGame noYear = withMetadata("nes", "Other", "Name (USA)", 2019);
    noYear.releaseYear.reset();
    EXPECT_EQ(IgdbMatchCheck::screen(noYear), noYear);
}

// The title is compared with the No-Intro name's display title, article in front.
TEST(IgdbMatchCheckTest, ComparesWithTheDisplayTitleOfTheName) {
    const std::string name = "Addams Family, The - Pugsley's Scavenger Hunt (Europe)";
    const CatalogGame same =
        withMetadata("gba", "The Addams Family: Pugsley's Scavenger Hunt", name, 2020);
    EXPECT_EQ(IgdbMatchCheck::screen(same), same);
    const CatalogGame moved =
        withMetadata("gba", "Addams Family: Pugsley's Scavenger Hunt", name, 2020);
    const CatalogGame screened = IgdbMatchCheck::screen(moved);
    EXPECT_EQ(screened.title, "The Addams Family: Pugsley's Scavenger Hunt");
    EXPECT_FALSE(screened.igdbId.has_value());
}

TEST(IgdbMatchCheckTest, LastYearsAreTheReferenceTable) {
    std::unordered_map<std::string, int32_t> expected;
    for (const auto& row : testing::readReferenceTable("last-years.md")) {
        ASSERT_EQ(row.size(), 6u);
        for (size_t pair = 0; pair < 6; pair += 2) {
            if (row[pair].empty()) continue;
            EXPECT_TRUE(expected.emplace(row[pair], std::stoi(row[pair + 1])).second) << row[pair];
        }
    }
    EXPECT_EQ(IgdbMatchCheck::lastYears(), expected);
}

}  // namespace
}  // namespace cartavo::data
