#include "data/catalog/GameCatalogRepositoryImpl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/catalog/CatalogDataSource.h"
#include "data/db/Connection.h"
#include "support/catalog/FixtureCatalog.h"

namespace cartavo::data {
namespace {

using domain::Market;
using domain::RecognizedGame;
using testing::FixtureCatalog;
using testing::game;

class GameCatalogRepositoryImplTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture
            .platform("nes", game("Metroid (Japan)") + game("Metroid (Europe)")
                                 + game("Metroid (USA)") + game("Kid (Asia)")
                                 + game("Kid Icarus (USA)") + game("Kid Chameleon (USA)")
                                 + game("Kid Niki (USA)"))
            .platform("gameboy", game("Tetris (World)"))
            .platform("gbc", game("Tetris (USA)") + game("Pokemon Pinball (USA)"))
            .platform("snes", game("The Lion King (Europe)") + game("Lion King, The (USA)")
                                  + game("Regions (USA, Europe)") + game("Regions (Europe, USA)")
                                  + game("Regions (Canada)") + game("Regions (Australia, UK)")
                                  + game("Regions (World)") + game("Regions (Japan)")
                                  + game("Regions (Japan, USA)") + game("Regions (Brazil)"))
            .platform("ps5", game("Astro (World)"))
            .platform("c64", game("Elite (Europe)"))
            .platform("switch", game("Astro (Japan)"));
        file = fixture.build();
        // The USA release keeps only the moved-article key, so that the order of the two
        // spellings shows.
        auto c = db::Connection::open(file, db::OpenMode::ReadWrite);
        c->execute(
            "UPDATE catalog_games SET title_normalized = 'lion-king-classic' WHERE "
            "no_intro_name = 'Lion King, The (USA)'");
    }

    GameCatalogRepositoryImpl repository() {
        return GameCatalogRepositoryImpl(source, [this] { return market.load(); });
    }

    std::string bestMatch(const char* title, const char* platform,
                          std::optional<std::string> region = std::nullopt) {
        auto repo = repository();
        const auto found = repo.findBestMatch(
            RecognizedGame{.title = title, .platform = platform, .region = std::move(region)});
        return found ? found->platform + ": " + *found->noIntroName : "none";
    }

    FixtureCatalog fixture;
    std::filesystem::path file;
    std::atomic<int> located{0};
    CatalogDataSource source{[this] {
        ++located;
        return std::optional<std::filesystem::path>(file);
    }};
    std::atomic<Market> market{Market::US};
};

TEST_F(GameCatalogRepositoryImplTest, UnknownPlatformsOrEmptyTitlesAskNothing) {
    EXPECT_EQ(bestMatch("Tetris", "Game Boy (Color)"), "none");
    EXPECT_EQ(bestMatch("Tetris", ""), "none");
    EXPECT_EQ(bestMatch("", "Game Boy"), "none");
    EXPECT_EQ(bestMatch("(USA)", "Game Boy"), "none");
    auto repo = repository();
    EXPECT_TRUE(repo.lookUp("  !! ", std::nullopt, 10).empty());
    EXPECT_EQ(located, 0);
}

TEST_F(GameCatalogRepositoryImplTest, TheGameBoysShareTheirReleases) {
    EXPECT_EQ(bestMatch("Pokémon Pinball", "Game Boy"), "gbc: Pokemon Pinball (USA)");
    EXPECT_EQ(bestMatch("Tetris", "Game Boy"), "gameboy: Tetris (World)");
    EXPECT_EQ(bestMatch("Tetris", "GBC"), "gbc: Tetris (USA)");
}

TEST_F(GameCatalogRepositoryImplTest, TriesTheTitlesOwnKeyBeforeTheMovedArticle) {
    EXPECT_EQ(bestMatch("The Lion King", "SNES"), "snes: The Lion King (Europe)");
    EXPECT_EQ(bestMatch("Lion King, The", "SNES"), "snes: Lion King, The (USA)");
}

TEST_F(GameCatalogRepositoryImplTest, RegionComesFromTheGameThenThePlatformNameThenTheMarket) {
    EXPECT_EQ(bestMatch("Metroid", "Famicom", "EU"), "nes: Metroid (Europe)");
    EXPECT_EQ(bestMatch("Metroid", "Famicom"), "nes: Metroid (Japan)");
    EXPECT_EQ(bestMatch("Metroid", "NES"), "nes: Metroid (USA)");
    market = Market::GERMANY;  // counts from the next question
    EXPECT_EQ(bestMatch("Metroid", "NES"), "nes: Metroid (Europe)");
    EXPECT_EQ(bestMatch("Metroid", "NES", "NTSC-J"), "nes: Metroid (Japan)");
    EXPECT_EQ(bestMatch("Metroid", "NES", "somewhere"), "nes: Metroid (Europe)");
}

TEST_F(GameCatalogRepositoryImplTest, RegionLabels) {
    const struct {
        const char* region;
        std::optional<std::string> label;
    } cases[] = {
        {"usa", "NTSC-U"},           {"usa-europe", "NTSC-U"}, {"canada", "NTSC-U"},
        {"japan", "NTSC-J"},         {"europe", "PAL"},        {"europe-usa", "PAL"},
        {"australia-uk", "PAL"},     {"brazil", "PAL"},        {"uk", "PAL"},
        {"world", std::nullopt},     {"asia", std::nullopt},   {"korea", std::nullopt},
        {"japan-usa", std::nullopt}, {"USA", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameCatalogRepositoryImpl::regionLabel(c.region), c.label) << c.region;
    }
    auto repo = repository();
    const auto results = repo.lookUp("regions", "snes", 10);
    ASSERT_EQ(results.size(), 1u);  // one title key: one row
    EXPECT_EQ(results[0].title, "Regions");
    EXPECT_EQ(results[0].platformName, "Super Nintendo Entertainment System");
    EXPECT_EQ(results[0].region, "NTSC-U");  // the USA group's release for a US market
}

TEST_F(GameCatalogRepositoryImplTest, LookUpRanksAllRowsBeforeTakingTheBest) {
    auto repo = repository();
    // The search returns "Kid (Asia)" first (the exact key); its region is no known one, so the
    // ranking puts it after the other "kid" titles.
    const auto best = repo.lookUp("kid", std::nullopt, 2);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].title, "Kid Niki");
    EXPECT_EQ(best[1].title, "Kid Icarus");
    const auto all = repo.lookUp("kid", std::nullopt, 10);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.back().title, "Kid");
    EXPECT_EQ(all.back().region, std::nullopt);
    EXPECT_TRUE(repo.lookUp("kid", std::nullopt, 0).empty());
    EXPECT_THROW((void)repo.lookUp("kid", std::nullopt, -1), std::invalid_argument);
}

TEST_F(GameCatalogRepositoryImplTest, ListsRetroThenUnknownThenModernPlatforms) {
    auto repo = repository();
    std::vector<std::string> keys;
    for (const auto& [key, name] : repo.listPlatforms()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"nes", "snes", "gameboy", "gbc", "c64", "switch", "ps5"}));
}

TEST_F(GameCatalogRepositoryImplTest, KeysOfFreeText) {
    auto repo = repository();
    EXPECT_EQ(repo.titleKey("  "), "");
    EXPECT_EQ(repo.titleKey("The Legend of Zelda"), "the-legend-of-zelda");
    EXPECT_EQ(repo.platformKey(""), std::nullopt);
    EXPECT_EQ(repo.platformKey(" -./ "), std::nullopt);
    EXPECT_EQ(repo.platformKey("Sega Mega Drive"), "genesis");
    EXPECT_EQ(repo.searchByWords({"metroid"}, "nes", 5).size(), 1u);
    EXPECT_EQ(repo.searchByWords({"metroid"}, "nes", 5)[0].noIntroName, "Metroid (USA)");
    EXPECT_EQ(located, 1);
}

}  // namespace
}  // namespace cartavo::data
