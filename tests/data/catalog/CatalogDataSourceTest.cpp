#include "data/catalog/CatalogDataSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "data/db/Connection.h"
#include "data/db/DatabaseErrors.h"
#include "support/catalog/FixtureCatalog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::data {
namespace {

using domain::CatalogGame;
using testing::FixtureCatalog;
using testing::game;
using testing::sideEntry;

// A locator that counts how often it is asked.
struct CountingLocator {
    std::optional<std::filesystem::path> file;
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);

    CatalogDataSource::Locator locator() const {
        return [file = file, calls = calls] {
            ++*calls;
            return file;
        };
    }
};

std::string withYear(std::string_view name, std::string_view year) {
    return sideEntry("releaseyear", year, testing::crcOf(name));
}

// The fixture groups: one title per rule the searches apply.
std::filesystem::path buildFixture(FixtureCatalog& fixture) {
    fixture
        .platform("snes", game("Alpha Quest (USA)") + game("Alpha Quest (Europe)")
                              + game("Alpha Quest (Japan)") + game("Alpha Quest (World) (Unl)")
                              + game("Delta (USA)") + game("Delta (USA) (Rev 1)")
                              + game("Delta (USA) (Rev 2)") + game("Eta (USA)")
                              + game("Eta (USA) (Rev 1)") + game("Zeta (Europe)")
                              + game("Zeta (Japan)") + game("Mega Mega (USA)")
                              + game("Mega Zero Plus (USA)") + game("Omega [Saga) (USA)")
                              + game("Mario Bros. (USA)") + game("Super Mario World (USA)")
                              + game("Chrono Trigger (USA)") + game("Theta (USA) (Beta)")
                              + game("Theta (USA)") + game("Theta (Japan)")
                              + game("Iota (USA) (Proto)") + game("Iota (Japan) (Demo 2)"))
        .sideList("releaseyear.dat",
                  withYear("Alpha Quest (USA)", "1992") + withYear("Alpha Quest (Europe)", "1991")
                      + withYear("Alpha Quest (Japan)", "1990") + withYear("Delta (USA)", "1990")
                      + withYear("Delta (USA) (Rev 1)", "1989")
                      + withYear("Eta (USA) (Rev 1)", "1995") + withYear("Zeta (Japan)", "1990")
                      + withYear("Theta (USA) (Beta)", "1990") + withYear("Theta (USA)", "1991"));
    fixture.platform("gba", game("Beta Racer (Australia, UK)") + game("Beta Racer (World)")
                                + game("Beta Racer (Japan)") + game("Beta Racer (USA) (Beta)"));
    fixture.platform("nes", game("Gamma (USA) (Unl)") + game("Gamma (Japan)")
                                + game("Alpha Quest (USA)") + game("Super Mario Bros. (World)"));
    return fixture.build();
}

class CatalogDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        located.file = buildFixture(fixture);
        source = std::make_unique<CatalogDataSource>(located.locator());
    }

    std::vector<std::string> names(const std::vector<CatalogGame>& games) {
        std::vector<std::string> out;
        for (const auto& g : games) out.push_back(g.platform + ": " + *g.noIntroName);
        return out;
    }

    FixtureCatalog fixture;
    CountingLocator located;
    std::unique_ptr<CatalogDataSource> source;
};

TEST_F(CatalogDataSourceTest, NothingToLookForDoesNotOpenTheCatalog) {
    EXPECT_TRUE(source->searchByWords({}, "usa", std::nullopt, 10).empty());
    EXPECT_TRUE(source->searchTitles(CatalogLookup::query("  "), "usa", std::nullopt, 10).empty());
    // Words that cannot stand in a title key find nothing either.
    EXPECT_TRUE(source->searchByWords({"", "-", "a--b", "é"}, "usa", std::nullopt, 10).empty());
    EXPECT_EQ(*located.calls, 0);
}

TEST(CatalogDataSourceAbsentTest, AnAbsentCatalogAnswersEmptyAndIsLookedForOnce) {
    for (const std::optional<std::filesystem::path>& file :
         {std::optional<std::filesystem::path>(),
          std::optional<std::filesystem::path>("/nonexistent/catalog.sqlite")}) {
        CountingLocator located{file};
        CatalogDataSource source(located.locator());
        EXPECT_EQ(source.findByPlatformAndTitle("snes", "alpha-quest", "usa"), std::nullopt);
        EXPECT_TRUE(source.searchByWords({"alpha"}, "usa", std::nullopt, 10).empty());
        EXPECT_TRUE(
            source.searchTitles(CatalogLookup::query("alpha"), "usa", std::nullopt, 10).empty());
        EXPECT_TRUE(source.distinctPlatforms().empty());
        EXPECT_EQ(*located.calls, 1);
    }
}

TEST_F(CatalogDataSourceTest, EuropeSelectsTheEuropeanGroupAndEverythingElseTheUsaGroup) {
    const struct {
        const char* region;
        const char* representative;
    } cases[] = {
        {"europe", "Alpha Quest (Europe)"}, {"usa", "Alpha Quest (USA)"},
        {"australia", "Alpha Quest (USA)"}, {"japan", "Alpha Quest (USA)"},
        {"Europe", "Alpha Quest (USA)"},  // exactly "europe" only
    };
    for (const auto& c : cases) {
        const auto words = source->searchByWords({"alpha"}, c.region, "snes", 10);
        ASSERT_EQ(words.size(), 1u) << c.region;
        EXPECT_EQ(words[0].noIntroName, c.representative) << c.region;
        const auto titles =
            source->searchTitles(CatalogLookup::query("alpha"), c.region, "snes", 10);
        ASSERT_EQ(titles.size(), 1u) << c.region;
        EXPECT_EQ(titles[0].noIntroName, c.representative) << c.region;
    }
}

TEST_F(CatalogDataSourceTest, UnlicensedNeverRepresentsWhileARetailRowMatches) {
    for (const char* region : {"usa", "europe", "japan"}) {
        const auto words = source->searchByWords({"gamma"}, region, std::nullopt, 10);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].noIntroName, "Gamma (Japan)") << region;
        const auto titles =
            source->searchTitles(CatalogLookup::query("gamma"), region, std::nullopt, 10);
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0].noIntroName, "Gamma (Japan)") << region;
    }
}

TEST_F(CatalogDataSourceTest, ASoldReleaseRepresentsItsGroupBeforeAnyPreReleaseBuild) {
    const struct {
        const char* text;
        const char* region;
        const char* representative;
    } cases[] = {
        {"theta", "usa", "Theta (USA)"},        // the beta's earlier build date does not win
        {"theta", "europe", "Theta (USA)"},     // a sold release of another region before a beta
        {"iota", "usa", "Iota (USA) (Proto)"},  // only unsold builds: the region class decides
    };
    for (const auto& c : cases) {
        const auto titles =
            source->searchTitles(CatalogLookup::query(c.text), c.region, "snes", 10);
        ASSERT_EQ(titles.size(), 1u) << c.text;
        EXPECT_EQ(titles[0].noIntroName, c.representative) << c.text << " " << c.region;
        const auto words = source->searchByWords({c.text}, c.region, "snes", 10);
        ASSERT_EQ(words.size(), 1u) << c.text;
        EXPECT_EQ(words[0].noIntroName, c.representative) << c.text << " " << c.region;
    }
}

TEST_F(CatalogDataSourceTest, TitleSearchRepresentsAGroupByItsEarliestYear) {
    auto representative = [&](const char* text, const char* region = "usa") {
        const auto rows = source->searchTitles(CatalogLookup::query(text), region, "snes", 10);
        EXPECT_EQ(rows.size(), 1u) << text;
        return rows.empty() ? std::string() : *rows[0].noIntroName;
    };
    EXPECT_EQ(representative("delta"), "Delta (USA) (Rev 1)");     // 1989 before 1990 and no year
    EXPECT_EQ(representative("eta"), "Eta (USA) (Rev 1)");         // a year before none
    EXPECT_EQ(representative("zeta", "europe"), "Zeta (Europe)");  // the region class first
    EXPECT_EQ(representative("zeta", "usa"), "Zeta (Japan)");      // both "other": the year
}

TEST_F(CatalogDataSourceTest, WordsCountOnceWhereverTheyStand) {
    // Only the alternative key holds "saga" ("omega-saga"; the title key is "omega").
    const auto saga = source->searchByWords({"saga"}, "usa", std::nullopt, 10);
    ASSERT_EQ(saga.size(), 1u);
    EXPECT_EQ(saga[0].titleNormalized, "omega");
    // mega-mega scores 1 for "mega", not 2: the longer key with both words comes first.
    EXPECT_EQ(names(source->searchByWords({"mega", "zero"}, "usa", std::nullopt, 10)),
              (std::vector<std::string>{"snes: Mega Zero Plus (USA)", "snes: Mega Mega (USA)"}));
    // A word given twice counts twice; ASCII letter case does not matter.
    EXPECT_EQ(names(source->searchByWords({"MEGA", "zero", "mega"}, "usa", std::nullopt, 1)),
              (std::vector<std::string>{"snes: Mega Zero Plus (USA)"}));
    EXPECT_EQ(
        names(source->searchByWords({"mega", "mega", "zero"}, "usa", std::nullopt, -1)).size(), 2u);
}

TEST_F(CatalogDataSourceTest, WordSearchRanksByScoreThenShorterKeyAndHonoursPlatformAndLimit) {
    // All three hold two of the words: shorter keys first.
    EXPECT_EQ(names(source->searchByWords({"mario", "bros", "world"}, "usa", std::nullopt, 10)),
              (std::vector<std::string>{"snes: Mario Bros. (USA)", "nes: Super Mario Bros. (World)",
                                        "snes: Super Mario World (USA)"}));
    EXPECT_EQ(
        names(source->searchByWords({"mario", "bros", "world"}, "usa", "snes", 10)),
        (std::vector<std::string>{"snes: Mario Bros. (USA)", "snes: Super Mario World (USA)"}));
    EXPECT_EQ(source->searchByWords({"mario"}, "usa", std::nullopt, 1).size(), 1u);
    EXPECT_TRUE(source->searchByWords({"mario"}, "usa", std::nullopt, 0).empty());
    // A word of several pieces must stand as that sequence.
    EXPECT_EQ(
        names(source->searchByWords({"mario-bros"}, "usa", std::nullopt, 10)),
        (std::vector<std::string>{"snes: Mario Bros. (USA)", "nes: Super Mario Bros. (World)"}));
    EXPECT_TRUE(source->searchByWords({"bros-mario"}, "usa", std::nullopt, 10).empty());
}

TEST_F(CatalogDataSourceTest, LikeWildcardsInOutsideTextAreLiteral) {
    EXPECT_TRUE(source->searchByWords({"mari_"}, "usa", std::nullopt, 10).empty());
    EXPECT_TRUE(source->searchByWords({"%"}, "usa", std::nullopt, 10).empty());
    EXPECT_TRUE(source->searchByWords({"m%o"}, "usa", std::nullopt, 10).empty());
    const CatalogLookup::Query wild{{{{"m%", false}}, {{"_ario", false}}}, {"m%-_ario"}};
    EXPECT_TRUE(source->searchTitles(wild, "usa", std::nullopt, 10).empty());
    const CatalogLookup::Query plain{{{{"m", false}}, {{"mario", false}}}, {"m-mario"}};
    EXPECT_FALSE(source->searchTitles(plain, "usa", std::nullopt, 10).empty());
}

TEST_F(CatalogDataSourceTest, TitleSearchHonoursPlatformAndOrdersExactFirst) {
    EXPECT_EQ(
        names(source->searchTitles(CatalogLookup::query("alpha quest"), "usa", std::nullopt, 10)),
        (std::vector<std::string>{"snes: Alpha Quest (USA)", "nes: Alpha Quest (USA)"}));
    EXPECT_EQ(names(source->searchTitles(CatalogLookup::query("alpha quest"), "usa", "nes", 10)),
              (std::vector<std::string>{"nes: Alpha Quest (USA)"}));
    // Exact, then beginning with the spelling, then the rest, each by shorter key.
    EXPECT_EQ(names(source->searchTitles(CatalogLookup::query("mario"), "usa", std::nullopt, 10)),
              (std::vector<std::string>{"snes: Mario Bros. (USA)", "nes: Super Mario Bros. (World)",
                                        "snes: Super Mario World (USA)"}));
    // Typed words are beginnings of words.
    EXPECT_EQ(source->searchTitles(CatalogLookup::query("mar bro"), "usa", std::nullopt, 10).size(),
              2u);
    EXPECT_EQ(source->searchTitles(CatalogLookup::query("mario"), "usa", std::nullopt, 1).size(),
              1u);
}

// A typed text of many words once made a statement too deep for SQLite to prepare.
TEST_F(CatalogDataSourceTest, LongTextsStillPrepare) {
    std::string text = "alpha";
    std::vector<std::string> words{"alpha"};
    for (int i = 0; i < 2000; ++i) {
        text += " quest";
        words.push_back("quest" + std::to_string(i));
        words.push_back("a-b" + std::to_string(i));
    }
    EXPECT_EQ(source->searchTitles(CatalogLookup::query(text), "usa", std::nullopt, 10).size(), 2u);
    EXPECT_EQ(source->searchByWords(words, "usa", std::nullopt, 10).size(), 2u);
}

TEST_F(CatalogDataSourceTest, ExactTitlePrefersRetailThenRegionThenWorld) {
    auto found = [&](const char* platform, const char* key, std::optional<std::string> region) {
        const auto game = source->findByPlatformAndTitle(platform, key, region);
        return game ? *game->noIntroName : std::string("none");
    };
    EXPECT_EQ(found("gba", "beta-racer", "australia"), "Beta Racer (Australia, UK)");
    EXPECT_EQ(found("gba", "beta-racer", "uk"), "Beta Racer (Australia, UK)");
    EXPECT_EQ(found("gba", "beta-racer", std::nullopt), "Beta Racer (World)");
    EXPECT_EQ(found("gba", "beta-racer", "japan"), "Beta Racer (Japan)");
    EXPECT_EQ(found("gba", "beta-racer", "usa"), "Beta Racer (World)");  // the USA one is a beta
    EXPECT_EQ(found("gba", "beta-racer", "brazil"), "Beta Racer (World)");
    EXPECT_EQ(found("snes", "alpha-quest", "usa"), "Alpha Quest (USA)");
    EXPECT_EQ(found("snes", "gamma", "usa"), "none");  // another platform's title
    EXPECT_EQ(found("snes", "alpha", "usa"), "none");  // keys compare whole
    EXPECT_EQ(found("snes", "omega-saga", "usa"), "Omega [Saga) (USA)");  // the alternative key
}

TEST_F(CatalogDataSourceTest, ListsPlatformsByDisplayName) {
    EXPECT_EQ(source->distinctPlatforms(), (std::vector<CatalogDataSource::Platform>{
                                               {"nes", "Nintendo Entertainment System"},
                                               {"gba", "Nintendo Game Boy Advance"},
                                               {"snes", "Super Nintendo Entertainment System"}}));
}

TEST_F(CatalogDataSourceTest, IgdbDataJoinsAndIsScreened) {
    {
        auto c = db::Connection::open(*located.file, db::OpenMode::ReadWrite);
        c->execute(
            "INSERT INTO igdb_games (igdb_id, summary, screenshot_image_ids) VALUES "
            "(500, 'Time travel.', 'sc1,sc2')");
        c->execute(
            "UPDATE catalog_games SET igdb_id = 500, igdb_cover_image_id = 'co500' WHERE "
            "no_intro_name = 'Chrono Trigger (USA)'");
        c->execute(
            "UPDATE catalog_games SET igdb_id = 600 WHERE no_intro_name = 'Mario Bros. (USA)'");
        // IGDB data of a game released long after the platform's end, under another title.
        c->execute(
            "UPDATE catalog_games SET igdb_id = 500, title = 'Super Mario Odyssey', "
            "release_year = 2017, publisher = 'Nintendo' WHERE no_intro_name = 'Gamma (Japan)'");
    }
    const auto chrono = source->findByPlatformAndTitle("snes", "chrono-trigger", "usa");
    ASSERT_TRUE(chrono);
    EXPECT_EQ(chrono->igdbId, 500);
    EXPECT_EQ(chrono->summary, "Time travel.");
    EXPECT_EQ(chrono->igdbScreenshotImageIds, "sc1,sc2");
    EXPECT_EQ(chrono->igdbCoverImageId, "co500");

    const auto mario = source->findByPlatformAndTitle("snes", "mario-bros", "usa");
    ASSERT_TRUE(mario);
    EXPECT_EQ(mario->igdbId, 600);  // no igdb_games row: kept, without summary
    EXPECT_EQ(mario->summary, std::nullopt);
    EXPECT_EQ(mario->igdbScreenshotImageIds, std::nullopt);

    const auto plain = source->findByPlatformAndTitle("snes", "delta", "usa");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->igdbId, std::nullopt);
    EXPECT_EQ(plain->summary, std::nullopt);

    const auto gamma = source->searchByWords({"gamma"}, "usa", std::nullopt, 10);
    ASSERT_EQ(gamma.size(), 1u);
    EXPECT_EQ(gamma[0].title, "Gamma");  // retitled from its name
    EXPECT_EQ(gamma[0].releaseYear, std::nullopt);
    EXPECT_EQ(gamma[0].publisher, std::nullopt);
    EXPECT_EQ(gamma[0].igdbId, std::nullopt);
    EXPECT_EQ(gamma[0].titleNormalized, "gamma");
}

TEST_F(CatalogDataSourceTest, ServesSeveralThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                if (source->searchTitles(CatalogLookup::query("mario"), "usa", std::nullopt, 10)
                        .size()
                    != 3)
                    ++wrong;
                if (!source->findByPlatformAndTitle("snes", "alpha-quest", "usa")) ++wrong;
                if (source->searchByWords({"alpha"}, "usa", std::nullopt, 5).size() != 2) ++wrong;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(*located.calls, 1);
}

TEST_F(CatalogDataSourceTest, ACancelledCallerGetsCancelled) {
    std::stop_source stop;
    stop.request_stop();
    {
        const util::StopTokenScope cancelled(stop.get_token());
        EXPECT_THROW(
            (void)source->searchTitles(CatalogLookup::query("mario"), "usa", std::nullopt, 10),
            util::Cancelled);
    }
    // Nothing was left half-open: the next call answers.
    EXPECT_EQ(source->searchTitles(CatalogLookup::query("mario"), "usa", std::nullopt, 10).size(),
              3u);
}

// A damaged file fails every query as an error, never a crash; it is not given up on like a
// missing one, so each query reports it.
class DamagedCatalogTest : public ::testing::Test {
protected:
    void expectEveryQueryFails(const std::filesystem::path& file) {
        CatalogDataSource source([file] { return file; });
        EXPECT_THROW((void)source.findByPlatformAndTitle("snes", "alpha-quest", "usa"),
                     db::SqliteException);
        EXPECT_THROW((void)source.searchByWords({"alpha"}, "usa", std::nullopt, 10),
                     db::SqliteException);
        EXPECT_THROW(
            (void)source.searchTitles(CatalogLookup::query("alpha"), "usa", std::nullopt, 10),
            db::SqliteException);
    }

    testing::TempFolder folder;
};

TEST_F(DamagedCatalogTest, NotADatabase) {
    const auto file = folder.path() / "catalog.sqlite";
    testing::writeText(file, std::string(10000, 'x'));
    expectEveryQueryFails(file);
    CatalogDataSource source([file] { return file; });
    EXPECT_THROW((void)source.distinctPlatforms(), db::SqliteException);
}

TEST_F(DamagedCatalogTest, OverwrittenPages) {
    FixtureCatalog fixture;
    const auto file = buildFixture(fixture);
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(4096);
        const std::string noise(std::filesystem::file_size(file) - 4096, '\x55');
        bytes.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    expectEveryQueryFails(file);
}

TEST_F(DamagedCatalogTest, NullWhereTheFilePromisesAValue) {
    const auto file = folder.path() / "catalog.sqlite";
    {
        auto c = db::Connection::open(file, db::OpenMode::ReadWrite);
        c->execute(
            "CREATE TABLE catalog_games (id INTEGER PRIMARY KEY, platform TEXT, "
            "platform_display TEXT, title TEXT, title_normalized TEXT, alt_title_normalized "
            "TEXT, no_intro_name TEXT, region TEXT, region_raw TEXT, version TEXT, "
            "revision_number TEXT, release_date TEXT, release_year INTEGER, publisher TEXT, "
            "developer TEXT, genres TEXT, igdb_id INTEGER, igdb_cover_image_id TEXT, "
            "thegamesdb_id INTEGER, media_type TEXT)");
        c->execute(
            "CREATE TABLE igdb_games (igdb_id INTEGER PRIMARY KEY, summary TEXT, "
            "screenshot_image_ids TEXT)");
        c->execute(
            "CREATE TABLE catalog_words (word TEXT, game_id INTEGER, platform TEXT, "
            "group_id INTEGER, key_length INTEGER, release_rank_usa INTEGER, "
            "release_rank_europe INTEGER, PRIMARY KEY (word, game_id)) WITHOUT ROWID");
        c->execute(
            "INSERT INTO catalog_games (id, platform, platform_display, title, "
            "title_normalized, region, media_type) VALUES (1, 'snes', 'SNES', NULL, "
            "'alpha-quest', 'usa', 'cartridge')");
        c->execute("INSERT INTO catalog_words VALUES ('alpha', 1, 'snes', 1, 11, 0, 2)");
    }
    expectEveryQueryFails(file);
}

TEST_F(DamagedCatalogTest, MissingTables) {
    const auto file = folder.path() / "catalog.sqlite";
    {
        auto c = db::Connection::open(file, db::OpenMode::ReadWrite);
        c->execute("CREATE TABLE unrelated (x)");
    }
    expectEveryQueryFails(file);
}

}  // namespace
}  // namespace cartavo::data
