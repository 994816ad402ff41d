#include "data/catalog/PlatformAlias.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <map>
#include <string>
#include <vector>

#include "ReferenceTable.h"
#include "data/catalog/CatalogLegacyPlatforms.h"
#include "data/catalog/IgdbPlatforms.h"

namespace cartavo::data {
namespace {

using Resolved = PlatformAlias::Resolved;

std::optional<Resolved> resolved(const char* key, std::optional<std::string> region = {}) {
    return Resolved{key, std::move(region)};
}

TEST(PlatformAliasTest, ResolvesExactNames) {
    const struct {
        const char* name;
        std::optional<Resolved> expected;
    } cases[] = {
        {"Super Famicom", resolved("snes", "japan")},
        {"PlayStation", resolved("ps1")},
        {"SEGA Mega-Drive", resolved("genesis", "europe")},  // the hyphen becomes a blank
        {"Nintendo GameCube", resolved("gamecube")},         // maker prefix
        {"Sony PlayStation 2", resolved("ps2")},
        {"NEC TurboGrafx-16", resolved("tg16")},
        {"Famicom", resolved("nes", "japan")},
        {"NES", resolved("nes")},
        {"nes", resolved("nes")},  // a key is its own alias
        {"famicom", resolved("nes", "japan")},
        {"Game Boy (Color)", std::nullopt},  // parentheses stay
        {"PS-2", std::nullopt},              // "ps 2" is no alias
        {"Sega_Mega.Drive", resolved("genesis", "europe")},
        {"  super   NINTENDO/entertainment system ", resolved("snes")},
        {"Sega Genesis / Mega Drive", std::nullopt},  // more than one alias
        {"Nintendo Nintendo 64", resolved("n64")},    // "nintendo 64" is an alias
        {"Sega Sony PlayStation 3", std::nullopt},    // one prefix only
        {"Nintendo NES", resolved("nes")},            // the alias "nintendo nes"
        {"Mega CD", resolved("segacd", "europe")},
        {"PC Engine", resolved("tg16", "japan")},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-_/.", std::nullopt},
        {"Nintendo", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PlatformAlias::resolve(c.name), c.expected) << c.name;
    EXPECT_EQ(toString(*resolved("snes", "japan")), "Resolved(key=snes, preferredRegion=japan)");
    EXPECT_EQ(toString(*resolved("ps1")), "Resolved(key=ps1, preferredRegion=null)");
}

TEST(PlatformAliasTest, FindsTheLongestPlatformNamedInText) {
    const struct {
        const char* text;
        std::optional<Resolved> expected;
    } cases[] = {
        {"NINTENDO GAME BOY COLOR", resolved("gbc")},
        {"for PlayStation 2 only", resolved("ps2")},
        {"Licensed by Nintendo", std::nullopt},
        {"for PS2 only", std::nullopt},                  // too short inside a line
        {"Nes\nTennis", std::nullopt},                   // nor in small letters
        {"NES\nJimmy Connors Tennis", resolved("nes")},  // but a logo on a line of its own
        {" N64 \nMADE IN JAPAN", resolved("n64")},
        {"\u201cNES\nLETHAL WEAPON", resolved("nes")},  // marks misread at the logo's ends
        {"NES-LY", std::nullopt},                       // but not a code's prefix
        {"NINTENDO64", resolved("n64")},                // the number run together with the name
        {"PlayStation2 FORMAT", resolved("ps2")},
        {"Nintendo 64", resolved("n64")},
        {"Sega Genesis / Mega Drive", resolved("genesis")},  // sega genesis, 12, before mega drive
        {"©1991 SEGA MEGA-DRIVE", resolved("genesis", "europe")},
        {"SuperFamicom", std::nullopt},  // no word boundary
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PlatformAlias::findIn(c.text), c.expected) << c.text;
}

TEST(PlatformAliasTest, AliasPatternFindsAliasesInTitleKeys) {
    const re2::RE2& pattern = PlatformAlias::aliasPattern();
    ASSERT_TRUE(pattern.ok()) << pattern.error();
    std::string found;
    EXPECT_TRUE(re2::RE2::PartialMatch("pokemon-game-boy-color-edition", pattern, &found));
    EXPECT_EQ(found, "game-boy-color");  // the longest alias first
    EXPECT_TRUE(re2::RE2::PartialMatch("gameboycolor", pattern, &found));
    EXPECT_EQ(found, "gameboycolor");
    EXPECT_TRUE(re2::RE2::PartialMatch("zelda-n64", pattern, &found));
    EXPECT_EQ(found, "n64");
    EXPECT_FALSE(re2::RE2::PartialMatch("nesting-birds", pattern));
    EXPECT_FALSE(re2::RE2::PartialMatch("GAME-BOY", pattern));  // case-sensitive
}

TEST(PlatformAliasTest, SearchKeysJoinTheGameBoys) {
    EXPECT_EQ(PlatformAlias::searchKeys("gameboy"), (std::vector<std::string>{"gameboy", "gbc"}));
    EXPECT_EQ(PlatformAlias::searchKeys("gbc"), (std::vector<std::string>{"gbc", "gameboy"}));
    EXPECT_EQ(PlatformAlias::searchKeys("snes"), (std::vector<std::string>{"snes"}));
    EXPECT_EQ(PlatformAlias::searchKeys("anything"), (std::vector<std::string>{"anything"}));
    EXPECT_TRUE(PlatformAlias::samePlatform("gbc", "gameboy"));
    EXPECT_TRUE(PlatformAlias::samePlatform("nes", "nes"));
    EXPECT_FALSE(PlatformAlias::samePlatform("nes", "fds"));
}

TEST(PlatformAliasTest, RegionKeys) {
    const struct {
        const char* text;
        std::optional<std::string> key;
    } cases[] = {
        {"NTSC-U", "usa"},
        {"PAL", "europe"},
        {"NTSC-J", "japan"},
        {"North America", "usa"},
        {"U.K.", std::nullopt},               // "u k"
        {"Europe, Australia", std::nullopt},  // only whole texts
        {"usa-europe", std::nullopt},         // a catalog key of two regions
        {"UK", "europe"},
        {"au", "australia"},
        {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PlatformAlias::regionKey(c.text), c.key) << c.text;
}

TEST(PlatformAliasTest, LegacyPlatformsComeFromTheTables) {
    const CatalogLegacyPlatforms tables;
    const LegacyPlatforms& legacy = tables;
    EXPECT_EQ(legacy.keyOf("Super Famicom"), "snes");
    EXPECT_EQ(legacy.keyOf("Commodore 64"), "c64");
    EXPECT_EQ(legacy.keyOf("Unknown Console"), std::nullopt);
    EXPECT_EQ(legacy.igdbConsole(19), (IgdbConsole{"Super Nintendo Entertainment System", "snes"}));
    EXPECT_EQ(legacy.igdbConsole(6), std::nullopt);
    EXPECT_EQ(legacy.igdbConsole(0), std::nullopt);
    EXPECT_EQ(toString(*IgdbPlatforms::byId(4)), "Console(name=Nintendo 64, key=n64)");
}

// The alias map built from the reference table's groups in their order, as register does it:
// the key to itself without a region, then each alias with the group's region.
TEST(PlatformAliasTest, AliasesAreTheReferenceTable) {
    PlatformAlias::AliasList expected;
    auto put = [&](const std::string& alias, Resolved value) {
        for (auto& entry : expected) {
            if (entry.first == alias) {
                entry.second = std::move(value);
                return;
            }
        }
        expected.emplace_back(alias, std::move(value));
    };
    const auto groups = testing::readReferenceTable("platform-aliases.md");
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& group = groups[i];
        ASSERT_EQ(group.size(), 4u);
        ASSERT_EQ(group[0], std::to_string(i + 1));
        const std::optional<std::string> region =
            group[3] == "-" ? std::nullopt : std::optional<std::string>(group[3]);
        put(group[1], {group[1], std::nullopt});
        for (const std::string& alias : testing::listCell(group[2])) put(alias, {group[1], region});
    }
    EXPECT_EQ(PlatformAlias::aliases(), expected);
}

TEST(PlatformAliasTest, RegionWordsAreTheReferenceTable) {
    for (const auto& row : testing::readReferenceTable("region-words.md")) {
        ASSERT_EQ(row.size(), 2u);
        for (const std::string& word : testing::listCell(row[0])) {
            EXPECT_EQ(PlatformAlias::regionKey(word), row[1]) << word;
        }
    }
}

TEST(PlatformAliasTest, IgdbPlatformsAreTheReferenceTable) {
    std::map<int64_t, IgdbPlatforms::Console> expected;
    for (const auto& row : testing::readReferenceTable("igdb-platforms.md")) {
        ASSERT_EQ(row.size(), 6u);
        for (size_t half = 0; half < 6; half += 3) {
            if (row[half].empty()) continue;
            expected.emplace(std::stoll(row[half]),
                             IgdbPlatforms::Console{row[half + 1], row[half + 2]});
        }
    }
    const auto& rows = IgdbPlatforms::rows();
    const std::map<int64_t, IgdbPlatforms::Console> actual(rows.begin(), rows.end());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(rows.size(), expected.size());  // no number twice
    for (const auto& [id, console] : expected) EXPECT_EQ(IgdbPlatforms::byId(id), console);
}

}  // namespace
}  // namespace cartavo::data
