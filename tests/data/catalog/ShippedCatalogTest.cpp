#include "data/catalog/ShippedCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "ReferenceSearch.h"
#include "catalogbuilder/CatalogSource.h"
#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/GameCatalogRepositoryImpl.h"
#include "data/db/Connection.h"
#include "support/catalog/FixtureCatalog.h"

namespace cartavo::data {
namespace {

TEST(ShippedCatalogTest, IsTheFileInTheCatalogFolderBesideTheExecutable) {
    testing::TempFolder folder;
    EXPECT_EQ(ShippedCatalog::in(folder.path()), std::nullopt);
    std::filesystem::create_directories(folder.path() / "catalog" / "catalog.sqlite");
    EXPECT_EQ(ShippedCatalog::in(folder.path()), std::nullopt);  // a folder is no catalog
    testing::writeText(folder.path() / "catalog" / "other" / "catalog.sqlite", "x");
    std::filesystem::remove(folder.path() / "catalog" / "catalog.sqlite");
    testing::writeText(folder.path() / "catalog" / "catalog.sqlite", "x");
    EXPECT_EQ(ShippedCatalog::in(folder.path()), folder.path() / "catalog" / "catalog.sqlite");
}

#ifdef CARTAVO_FULL_CATALOG_FILE

// The catalog this build made from the repository's own copy of the release lists.
class FullCatalogTest : public ::testing::Test {
protected:
    static std::filesystem::path file() { return CARTAVO_FULL_CATALOG_FILE; }

    CatalogDataSource source{[] {
        return file();
    }};
    GameCatalogRepositoryImpl repository{source, [] {
                                             return domain::Market::US;
                                         }};
};

TEST_F(FullCatalogTest, HoldsEveryPlatformOfTheManifest) {
    const auto manifest = tools::CatalogSource::readManifest(
        std::filesystem::path(CARTAVO_CATALOG_SOURCE) / "manifest.tsv");
    std::map<std::string, int64_t> rows;
    auto c = db::Connection::open(file(), db::OpenMode::ReadOnly);
    auto s = c->prepare("SELECT platform, count(*) FROM catalog_games GROUP BY platform");
    while (s.step()) rows[s.getText(0)] = s.getLong(1);
    EXPECT_EQ(rows.size(), manifest.size());
    for (const auto& entry : manifest) EXPECT_GT(rows[entry.platform], 0) << entry.platform;
    EXPECT_GT(rows["nes"], 5000);
    EXPECT_GT(rows["ps2"], 10000);
}

TEST_F(FullCatalogTest, FindsWellKnownGames) {
    const auto mario = source.findByPlatformAndTitle("nes", "super-mario-bros", "usa");
    ASSERT_TRUE(mario);
    EXPECT_EQ(mario->noIntroName, "Super Mario Bros. (World)");
    EXPECT_EQ(mario->title, "Super Mario Bros.");
    EXPECT_EQ(mario->publisher, "Nintendo");  // from the side lists
    EXPECT_EQ(mario->genres, "Platform");

    const auto zelda = repository.findBestMatch(
        {.title = "The Legend of Zelda: A Link to the Past", .platform = "Super Nintendo"});
    ASSERT_TRUE(zelda);
    EXPECT_EQ(zelda->noIntroName, "Legend of Zelda, The - A Link to the Past (USA)");

    // "and" and "&" are one word of the title key.
    const auto sonic =
        repository.findBestMatch({.title = "Sonic and Knuckles", .platform = "Genesis"});
    ASSERT_TRUE(sonic);
    EXPECT_EQ(sonic->title, "Sonic & Knuckles");

    const auto hits = repository.lookUp("zelda link past", "snes", 5);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].title, "The Legend of Zelda: A Link to the Past");
    EXPECT_EQ(hits[0].region, "NTSC-U");

    const auto ff = repository.lookUp("ff7", "ps1", 5);
    ASSERT_FALSE(ff.empty());
    EXPECT_EQ(ff[0].title, "Final Fantasy VII");
}

// Aftermarket games come after the retail ones they are named for.
TEST_F(FullCatalogTest, TheRetailZeldaComesBeforeAftermarketReleases) {
    // Two aftermarket games of the lists that once came first: a port of Zelda II, a Game Boy game.
    std::set<std::pair<std::string, std::string>> known{{"snes", "Zelda II: The Adventure of Link"},
                                                        {"gameboy", "Zelda's Adventure"}};
    auto c = db::Connection::open(file(), db::OpenMode::ReadOnly);
    auto retailRows = c->prepare(
        "SELECT count(*) FROM catalog_games WHERE platform = ? AND title = ? AND no_intro_name "
        "NOT LIKE '%(Aftermarket)%'");
    const auto hits = repository.lookUp("zelda", std::nullopt, 100);
    std::optional<size_t> zelda;
    std::vector<size_t> aftermarket;
    for (size_t i = 0; i < hits.size(); ++i) {
        if (hits[i].platformKey == "nes" && hits[i].title == "The Legend of Zelda") zelda = i;
        retailRows.reset();
        retailRows.bindText(1, hits[i].platformKey).bindText(2, hits[i].title);
        ASSERT_TRUE(retailRows.step());
        const bool listed = known.erase({hits[i].platformKey, hits[i].title}) > 0;
        if (listed || retailRows.getLong(0) == 0) aftermarket.push_back(i);
    }
    ASSERT_TRUE(zelda);
    EXPECT_TRUE(known.empty());  // the search finds both
    for (const size_t i : aftermarket) {
        EXPECT_LT(*zelda, i) << hits[i].platformKey << ": " << hits[i].title;
    }
}

TEST_F(FullCatalogTest, WordIndexAnswersAsTheOneStatement) {
    testing::ReferenceSearch reference;
    reference.open(file());
    const auto query = CatalogLookup::query("super mario");
    EXPECT_EQ(testing::idsOf(source.searchTitles(query, "usa", std::nullopt, 400)),
              reference.titles(query, "usa", std::nullopt, 400));
    const std::vector<std::string> words{"super", "mario", "bros", "nintendo",
                                         "usa",   "world", "game", "the"};
    EXPECT_EQ(testing::idsOf(source.searchByWords(words, "europe", std::nullopt, 20)),
              reference.words(words, "europe", std::nullopt, 20));
}

#endif

}  // namespace
}  // namespace cartavo::data
