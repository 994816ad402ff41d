#include "catalogbuilder/CatalogBuilder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "catalogbuilder/DatFile.h"
#include "catalogbuilder/ReleaseName.h"
#include "data/catalog/CatalogSchema.h"
#include "data/db/Connection.h"
#include "support/catalog/FixtureCatalog.h"

namespace cartavo::tools {
namespace {

using testing::FixtureCatalog;
using testing::game;
using testing::sideEntry;

struct Row {
    std::string title;
    std::string key;
    std::optional<std::string> alt;
    std::string region;
    std::optional<std::string> regionRaw;
    std::optional<std::string> version;
    std::optional<std::string> revision;
    std::optional<std::string> date;
    std::optional<int64_t> year;
    std::optional<std::string> publisher;
    std::optional<std::string> developer;
    std::optional<std::string> genres;
    std::string display;
    std::string media;
};

// Every row by No-Intro name.
std::map<std::string, Row> rowsOf(const std::filesystem::path& file) {
    auto c = data::db::Connection::open(file, data::db::OpenMode::ReadOnly);
    auto s = c->prepare(
        "SELECT no_intro_name, title, title_normalized, alt_title_normalized, region, region_raw, "
        "version, revision_number, release_date, release_year, publisher, developer, genres, "
        "platform_display, media_type FROM catalog_games ORDER BY id");
    std::map<std::string, Row> rows;
    while (s.step()) {
        rows[s.getText(0)] = Row{
            s.getText(1),     s.getText(2),     s.textOrNull(3), s.getText(4),    s.textOrNull(5),
            s.textOrNull(6),  s.textOrNull(7),  s.textOrNull(8), s.longOrNull(9), s.textOrNull(10),
            s.textOrNull(11), s.textOrNull(12), s.getText(13),   s.getText(14)};
    }
    return rows;
}

TEST(CatalogBuilderTest, OneRowPerReleaseWithItsKeysRegionsAndFlags) {
    FixtureCatalog fixture;
    fixture
        .platform("nes", game("Super Mario Bros. (World)", "AAAA0001")
                             + game("Super Mario Bros. (World)", "AAAA0002")  // its headerless twin
                             + game("Legend of Zelda, The (USA) (Rev 1)") + game("Tetris (Europe)")
                             + game("Tetris (Europe) (Alt 1)")
                             + game("Lone (Japan) (Alt)")  // no twin: kept
                             + game("Mystery (Fighting Edition) (USA, Europe) (v1.1)")
                             + "game (\n\tname \"Weird Name\"\n\tregion \"Japan\"\n)\n"
                             + "game (\n\tname \"Nowhere\"\n)\n")
        .sideList("releaseyear.dat", sideEntry("releaseyear", "1985", "AAAA0002"))
        .sideList("releasemonth.dat", sideEntry("releasemonth", "9", "AAAA0002"))
        .sideList("publisher.dat", sideEntry("publisher", "Nintendo", "aaaa0001"))
        .sideList("genre.dat", sideEntry("genre", "Platform", "AAAA0001"));
    fixture.platform("newconsole", game("Sonic & Knuckles (Japan, USA)"), "disc");
    const auto rows = rowsOf(fixture.build());

    EXPECT_EQ(rows.size(), 8u);
    EXPECT_FALSE(rows.contains("Tetris (Europe) (Alt 1)"));

    const Row& mario = rows.at("Super Mario Bros. (World)");
    EXPECT_EQ(mario.title, "Super Mario Bros.");
    EXPECT_EQ(mario.key, "super-mario-bros");
    EXPECT_EQ(mario.alt, std::nullopt);
    EXPECT_EQ(mario.region, "world");
    EXPECT_EQ(mario.date, "1985-09");  // joined on the twin's crc
    EXPECT_EQ(mario.year, 1985);
    EXPECT_EQ(mario.publisher, "Nintendo");  // crcs in any letter case
    EXPECT_EQ(mario.genres, "Platform");
    EXPECT_EQ(mario.developer, std::nullopt);
    EXPECT_EQ(mario.display, "Nintendo Entertainment System");
    EXPECT_EQ(mario.media, "cartridge");

    const Row& zelda = rows.at("Legend of Zelda, The (USA) (Rev 1)");
    EXPECT_EQ(zelda.title, "The Legend of Zelda");
    EXPECT_EQ(zelda.key, "the-legend-of-zelda");
    EXPECT_EQ(zelda.alt, "legend-of-zelda-the");
    EXPECT_EQ(zelda.revision, "1");
    EXPECT_EQ(zelda.year, std::nullopt);

    const Row& mystery = rows.at("Mystery (Fighting Edition) (USA, Europe) (v1.1)");
    EXPECT_EQ(mystery.region, "usa-europe");  // the first group of region names, in its order
    EXPECT_EQ(mystery.regionRaw, "USA, Europe");
    EXPECT_EQ(mystery.version, "v1.1");

    EXPECT_EQ(rows.at("Lone (Japan) (Alt)").region, "japan");
    EXPECT_EQ(rows.at("Weird Name").region, "japan");
    EXPECT_EQ(rows.at("Weird Name").regionRaw, "Japan");
    EXPECT_EQ(rows.at("Nowhere").region, "unknown");

    const Row& sonic = rows.at("Sonic & Knuckles (Japan, USA)");
    EXPECT_EQ(sonic.key, "sonic-and-knuckles");
    EXPECT_EQ(sonic.region, "japan-usa");
    EXPECT_EQ(sonic.display, "Maker - newconsole");  // no console name known: the list's name
    EXPECT_EQ(sonic.media, "disc");
}

TEST(CatalogBuilderTest, SideEntriesWithoutCrcJoinOnTheSerial) {
    FixtureCatalog fixture;
    fixture
        .platform("psp",
                  "game (\n\tname \"Game A (USA)\"\n\tserial \"ULUS-10001\"\n"
                  "\trom ( name \"a.iso\" size 1 crc 11111111 serial \"ULUS-10001\" )\n)\n"
                  "game (\n\tname \"Game B (Japan)\"\n"
                  "\trom ( name \"b.iso\" size 1 crc 22222222 serial \"ULJM-00002\" )\n)\n",
                  "disc")
        .sideList("releaseyear.dat",
                  "game (\n\tcomment \"Game A\"\n\treleaseyear \"2006\"\n\trom (\n\t\tserial "
                  "\"ULUS-10001\"\n\t\timage \"a.iso\"\n\t)\n)\n"
                  "game (\n\tname \"Game B\"\n\tserial \"ULJM-00002\"\n\tdeveloper \"Studio\"\n"
                  "\tpublisher \"House\"\n\treleaseyear \"2008\"\n\treleasemonth \"12\"\n)\n");
    const auto rows = rowsOf(fixture.build());
    EXPECT_EQ(rows.at("Game A (USA)").year, 2006);
    EXPECT_EQ(rows.at("Game B (Japan)").date, "2008-12");
    EXPECT_EQ(rows.at("Game B (Japan)").developer, "Studio");
    EXPECT_EQ(rows.at("Game B (Japan)").publisher, "House");
}

TEST(CatalogBuilderTest, ReadsCompressedListsAndWritesTheSchema) {
    FixtureCatalog fixture;
    fixture.platform("snes", game("Chrono Trigger (USA)", "CCCC0001"))
        .sideList("releaseyear.dat", sideEntry("releaseyear", "1995", "CCCC0001"));
    fixture.writeSource();
    // Compress the side list in place of the plain one.
    const auto plain = fixture.sourceFolder() / "snes" / "releaseyear.dat";
    const std::string text = readListFile(plain);
    const std::string packed = plain.string() + ".gz";
    gzFile out = gzopen(packed.c_str(), "wb");
    gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
    gzclose(out);
    std::filesystem::remove(plain);

    const auto file = fixture.catalogFile();
    const auto report = CatalogBuilder::build(fixture.sourceFolder(), file);
    EXPECT_EQ(report.rows, 1u);
    EXPECT_EQ(report.words, 2u);
    EXPECT_EQ(rowsOf(file).at("Chrono Trigger (USA)").year, 1995);
    auto c = data::db::Connection::open(file, data::db::OpenMode::ReadOnly);
    EXPECT_EQ(c->userVersion(), data::CatalogSchema::VERSION);
    auto words = c->prepare("SELECT group_concat(word, ' ') FROM catalog_words");
    ASSERT_TRUE(words.step());
    EXPECT_EQ(words.getText(0), "chrono trigger");
    const auto perms = std::filesystem::status(file).permissions();
    EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

TEST(CatalogBuilderTest, AFailedBuildKeepsThePreviousCatalog) {
    FixtureCatalog fixture;
    fixture.platform("snes", game("Chrono Trigger (USA)"));
    const auto file = fixture.build();
    testing::writeText(fixture.sourceFolder() / "snes" / "releases.dat",
                       "game (\n\tname \"Broken (USA)\"\n\trom ( crc 1234 \n)\n");
    EXPECT_THROW(CatalogBuilder::build(fixture.sourceFolder(), file), DatError);
    EXPECT_TRUE(rowsOf(file).contains("Chrono Trigger (USA)"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
    std::filesystem::remove(fixture.sourceFolder() / "snes" / "releases.dat");
    EXPECT_THROW(CatalogBuilder::build(fixture.sourceFolder(), file), DatError);
}

TEST(CatalogBuilderTest, MalformedListsNameTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"game (\n\tname \"A\"\n", "list:1: a block is not closed"},
        {"game (\n\tname \"A\n)\n", "list:2: a quoted value is not closed"},
        {"game (\n)\n)\n", "list:3: a closing parenthesis without a block"},
        {"game (\n\t( x )\n)\n", "list:2: a block without a name"},
        {"game (\n\tname\n)\n", "list:3: \"name\" has no value"},
        {"name \"top\"\n", "list:1: \"name\" has no value"},
    };
    for (const auto& c : cases) {
        try {
            (void)parseDat(c.text, "list");
            ADD_FAILURE() << c.text;
        } catch (const DatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    const auto entries = parseDat("game ( name \"A (B)\" rom ( crc 1 ) rom ( crc 2 ) )", "list");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].field("name"), "A (B)");
    EXPECT_EQ(entries[0].blocks("rom").size(), 2u);
}

TEST(CatalogBuilderTest, ReleaseNameFlags) {
    const ReleaseName parsed =
        ReleaseName::parse("Game (Hong Kong, Latin America) (Rev A) (Alt 2)");
    EXPECT_EQ(parsed.regionKey, "hongkong-latinamerica");
    EXPECT_EQ(parsed.revision, "A");
    EXPECT_EQ(parsed.withoutAlt, "Game (Hong Kong, Latin America) (Rev A)");
    EXPECT_EQ(ReleaseName::parse("Game (United Kingdom)").regionKey, "uk");
    EXPECT_EQ(ReleaseName::parse("Game (Export)").regionKey, std::nullopt);
    EXPECT_EQ(ReleaseName::parse("Game (Alternative) (USA)").withoutAlt, std::nullopt);
    EXPECT_EQ(ReleaseName::regionKeyOf("USA, Atlantis"), std::nullopt);
}

}  // namespace
}  // namespace cartavo::tools
