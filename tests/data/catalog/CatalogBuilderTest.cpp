/*
 * Runs the catalog builder on small release lists and side lists, then checks the SQLite file that
 * comes out. Most tests follow one path: platform and sideList collect list text in a
 * FixtureCatalog, build turns it into a catalog, and rowsOf reads that back as a map keyed by
 * release name. A sideList call follows the platform call whose folder it fills. Crcs and serials
 * tie side entries to releases, so the values in the lists must match for a join to happen. The
 * last tests skip the catalog and call the list parser and the release name parser directly.
 */
#include "catalogbuilder/CatalogBuilder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "catalogbuilder/DatFile.h"
#include "catalogbuilder/ReleaseName.h"
#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/CatalogLookup.h"
#include "data/catalog/CatalogSchema.h"
#include "data/db/Connection.h"
#include "support/catalog/FixtureCatalog.h"

namespace cartavo::tools {
namespace {

using testing::FixtureCatalog;
using testing::game;
using testing::gameWithRom;
using testing::sideEntry;

// One catalog row without its No-Intro name, which serves as the map key. rowsOf fills it by
// position, so the fields must stay in the order of the SELECT's columns from the second on. The
// optional fields are the ones read with an OrNull getter, which lets a test tell NULL from empty
// text.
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
    // Column 0 is the key and columns 1 to 14 fill Row in order. A new column needs its place
    // here, in Row and in the getters below alike.
    auto s = c->prepare(
        "SELECT no_intro_name, title, title_normalized, alt_title_normalized, region, region_raw, "
        "version, revision_number, release_date, release_year, publisher, developer, genres, "
        "platform_display, media_type FROM catalog_games ORDER BY id");
    std::map<std::string, Row> rows;
    while (s.step()) {
        // Assigning by name means that of two rows with one name the later id would remain, so the
        // map's size counts distinct names.
        rows[s.getText(0)] = Row{
            s.getText(1),     s.getText(2),     s.textOrNull(3), s.getText(4),    s.textOrNull(5),
            s.textOrNull(6),  s.textOrNull(7),  s.textOrNull(8), s.longOrNull(9), s.textOrNull(10),
            s.textOrNull(11), s.textOrNull(12), s.getText(13),   s.getText(14)};
    }
    return rows;
}

TEST(CatalogBuilderTest, OneRowPerReleaseWithItsKeysRegionsAndFlags) {
    FixtureCatalog fixture;
    // The two Mario blocks differ only in crc, and the side lists are split between them: year and
    // month carry AAAA0002, publisher and genre AAAA0001. The merged row has to gather values from
    // both. The last two blocks are written by hand because they need a region field, or no region
    // at all.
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
    // The third argument sets the media type, checked below as "disc"; nes leaves it out and reads
    // back as "cartridge".
    fixture.platform("newconsole", game("Sonic & Knuckles (Japan, USA)"), "disc");
    const auto rows = rowsOf(fixture.build());

    // Ten blocks give eight rows: the Mario twins merge into one, and Tetris (Alt 1) gives way to
    // the plain Tetris of the same region.
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_FALSE(rows.contains("Tetris (Europe) (Alt 1)"));

    const Row& mario = rows.at("Super Mario Bros. (World)");
    EXPECT_EQ(mario.title, "Super Mario Bros.");
    EXPECT_EQ(mario.key, "super-mario-bros");
    EXPECT_EQ(mario.alt, std::nullopt);
    EXPECT_EQ(mario.region, "world");
    // Year "1985" and month "9" come from separate lists; the month is padded to two digits, and
    // without a day the date stops there.
    EXPECT_EQ(mario.date, "1985-09");  // joined on the twin's crc
    EXPECT_EQ(mario.year, 1985);
    EXPECT_EQ(mario.publisher, "Nintendo");  // crcs in any letter case
    EXPECT_EQ(mario.genres, "Platform");
    EXPECT_EQ(mario.developer, std::nullopt);
    EXPECT_EQ(mario.display, "Nintendo Entertainment System");
    EXPECT_EQ(mario.media, "cartridge");

    const Row& zelda = rows.at("Legend of Zelda, The (USA) (Rev 1)");
    // The trailing article moves to the front for the title and its key, while the alternative key
    // keeps the list's word order. Mario has no article to move, so its alternative is null.
    EXPECT_EQ(zelda.title, "The Legend of Zelda");
    EXPECT_EQ(zelda.key, "the-legend-of-zelda");
    EXPECT_EQ(zelda.alt, "legend-of-zelda-the");
    EXPECT_EQ(zelda.revision, "1");
    EXPECT_EQ(zelda.year, std::nullopt);

    const Row& mystery = rows.at("Mystery (Fighting Edition) (USA, Europe) (v1.1)");
    // (Fighting Edition) comes first but holds no region name, so it is passed over in favour of
    // (USA, Europe).
    EXPECT_EQ(mystery.region, "usa-europe");  // the first group of region names, in its order
    EXPECT_EQ(mystery.regionRaw, "USA, Europe");
    EXPECT_EQ(mystery.version, "v1.1");

    EXPECT_EQ(rows.at("Lone (Japan) (Alt)").region, "japan");
    // This name has no flags in parentheses, so the region comes from the block's own region
    // field. "Nowhere" has neither and falls back to "unknown".
    EXPECT_EQ(rows.at("Weird Name").region, "japan");
    EXPECT_EQ(rows.at("Weird Name").regionRaw, "Japan");
    EXPECT_EQ(rows.at("Nowhere").region, "unknown");

    const Row& sonic = rows.at("Sonic & Knuckles (Japan, USA)");
    // The ampersand is spelled out as "and" in the key, so that both spellings of the title can
    // lead to one key.
    EXPECT_EQ(sonic.key, "sonic-and-knuckles");
    EXPECT_EQ(sonic.region, "japan-usa");
    EXPECT_EQ(sonic.display, "Maker - newconsole");  // no console name known: the list's name
    EXPECT_EQ(sonic.media, "disc");
}

// The lists write some flags only in the rom's file name.
TEST(CatalogBuilderTest, FlagsOnlyInTheRomNameStayInTheReleaseName) {
    FixtureCatalog fixture;
    // Seven blocks make five releases here. The .nes and .unh files of !Clik! differ by extension
    // alone and merge. With its rom's flags added, Dragonborne (Alt) becomes the first Dragonborne
    // plus (Alt), and so is dropped as its twin. The two Star Wars blocks share a list name but
    // stay apart, since one rom adds (Victor).
    fixture.platform(
        "nes",
        gameWithRom("!Clik! (World) (Proto 1)", "!Clik! (World) (Proto 1) (Aftermarket) (Unl).nes",
                    "AAAA0001")
            + gameWithRom("!Clik! (World) (Proto 1)",  // its headerless twin: the same release
                          "!Clik! (World) (Proto 1) (Aftermarket) (Unl).unh", "AAAA0002")
            + gameWithRom("101 Games (Hong Kong) (En) (Pirate)",
                          "101 Games (Hong Kong) (En) (Aftermarket) (Pirate).nes", "AAAA0003")
            + gameWithRom("Star Wars (Japan)", "Star Wars (Japan) (Victor).nes", "AAAA0004")
            + gameWithRom("Star Wars (Japan)", "Star Wars (Japan).nes", "AAAA0005")
            + gameWithRom("Dragonborne (World)", "Dragonborne (World) (Aftermarket) (Unl).gb",
                          "AAAA0006")
            + gameWithRom("Dragonborne (World) (Alt)",  // a second dump of the one above
                          "Dragonborne (World) (Aftermarket) (Unl) (Alt).gb", "AAAA0007"));
    // Two tracks of one disc: (RE) and (Track n) are left out of the release name, so both blocks
    // end up as the single row "A-X-101 (USA)".
    fixture.platform(
        "segacd",
        gameWithRom("A-X-101 (USA)", "A-X-101 (USA) (RE) (Track 1).bin", "BBBB0001")
            + gameWithRom("A-X-101 (USA)", "A-X-101 (USA) (RE) (Track 2).bin", "BBBB0002"),
        "disc");
    const auto rows = rowsOf(fixture.build());

    std::vector<std::string> names;
    // The map iterates in byte order of the names, so the expected list has to be sorted that way:
    // "!" before digits, digits before letters.
    for (const auto& [name, row] : rows) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "!Clik! (World) (Proto 1) (Aftermarket) (Unl)",
                         "101 Games (Hong Kong) (En) (Aftermarket) (Pirate)",
                         "A-X-101 (USA)",
                         "Dragonborne (World) (Aftermarket) (Unl)",
                         "Star Wars (Japan)",
                         "Star Wars (Japan) (Victor)",
                     }));
    const Row& clik = rows.at("!Clik! (World) (Proto 1) (Aftermarket) (Unl)");
    EXPECT_EQ(clik.title, "!Clik!");  // the flags stay out of the title and its key
    // The exclamation marks leave no trace in the key, not even a hyphen at either end.
    EXPECT_EQ(clik.key, "clik");
    EXPECT_EQ(clik.region, "world");
}

// Blocks of one name are dumps of their own when their rom names differ by more than the file.
TEST(CatalogBuilderTest, DumpsOfOneNameAreRowsOfTheirOwn) {
    // Builds a block whose list name is the same each time, so that the date in the rom name alone
    // sets the dumps apart. For example, "1990-07-04" and "nes" give the rom "Uninvited (USA)
    // (Beta) (1990-07-04).nes".
    const auto beta = [](std::string_view date, std::string_view file, std::string_view crc) {
        return gameWithRom(
            "Uninvited (USA) (Beta)",
            "Uninvited (USA) (Beta) (" + std::string(date) + ")." + std::string(file), crc);
    };
    FixtureCatalog fixture;
    fixture
        .platform("nes", beta("1990-07-04", "nes", "CCCC0001")
                             + beta("1990-07-04", "unh", "CCCC0002")
                             + beta("1990-08-23", "nes", "CCCC0003")
                             + beta("1990-09-10", "nes", "CCCC0004"))
        .sideList("publisher.dat", sideEntry("publisher", "Kemco", "CCCC0003"))
        .sideList("genre.dat", sideEntry("genre", "Adventure", "CCCC0002"));
    const auto rows = rowsOf(fixture.build());

    // Four blocks give three rows: the .nes and .unh files of 1990-07-04 differ in extension alone
    // and share one.
    ASSERT_EQ(rows.size(), 3u);
    const Row& first = rows.at("Uninvited (USA) (Beta) (1990-07-04)");
    EXPECT_EQ(first.publisher, std::nullopt);  // the publisher of the 08-23 dump is not its own
    EXPECT_EQ(first.genres, "Adventure");      // joined on its headerless twin
    EXPECT_EQ(rows.at("Uninvited (USA) (Beta) (1990-08-23)").publisher, "Kemco");
    EXPECT_EQ(rows.at("Uninvited (USA) (Beta) (1990-09-10)").publisher, std::nullopt);
    // The date is a flag and stays out of the key, so the three dumps still count as one title.
    for (const auto& [name, row] : rows) EXPECT_EQ(row.key, "uninvited") << name;
}

TEST(CatalogBuilderTest, TheReleaseListsOwnDateComesBeforeTheSideLists) {
    FixtureCatalog fixture;
    // The last argument of gameWithRom adds date fields to the release block itself. DDDD0003 has
    // a date there and in the side lists, which sets up the conflict; DDDD0004 is dated by the
    // side lists alone.
    fixture
        .platform(
            "nes",
            gameWithRom("Aeon Flux (USA) (Proto)", "Aeon Flux (USA) (Proto) (1996-11-21).bin",
                        "DDDD0001",
                        "\treleaseyear \"1996\"\n\treleasemonth \"11\"\n\treleaseday \"21\"\n")
                + gameWithRom("Goal 3 (Asia) (Ja) (Pirate)",
                              "Goal 3 (Asia) (Ja) (1996) (Pirate).nes", "DDDD0002",
                              "\treleaseyear \"1996\"\n")
                // A beta built in 1990: the side list gives the game's retail release of 1991.
                + gameWithRom("Magician (USA) (Beta 1)", "Magician (USA) (Beta 1) (1990-03-02).nes",
                              "DDDD0003",
                              "\treleaseyear \"1990\"\n\treleasemonth \"03\"\n\treleaseday "
                              "\"02\"\n")
                + game("Magician (USA)", "DDDD0004"))
        .sideList("releaseyear.dat", sideEntry("releaseyear", "1991", "DDDD0003")
                                         + sideEntry("releaseyear", "1991", "DDDD0004"))
        .sideList("releasemonth.dat", sideEntry("releasemonth", "2", "DDDD0003")
                                          + sideEntry("releasemonth", "2", "DDDD0004"));
    const auto rows = rowsOf(fixture.build());

    const Row& aeon = rows.at("Aeon Flux (USA) (Proto) (1996-11-21)");
    EXPECT_EQ(aeon.year, 1996);
    EXPECT_EQ(aeon.date, "1996-11-21");
    // With a year and nothing more, the date is the bare year.
    EXPECT_EQ(rows.at("Goal 3 (Asia) (Ja) (1996) (Pirate)").date, "1996");
    const Row& beta = rows.at("Magician (USA) (Beta 1) (1990-03-02)");
    EXPECT_EQ(beta.year, 1990);
    // Neither the side list's year 1991 nor its month 2 gets in: the date is the block's own in
    // full.
    EXPECT_EQ(beta.date, "1990-03-02");
    // This block carries no date, so the side lists supply it: 1991 and "2" become "1991-02".
    EXPECT_EQ(rows.at("Magician (USA)").date, "1991-02");
}

// The flag read from the rom name ranks the unlicensed twin after the retail release, whatever
// their regions.
TEST(CatalogBuilderTest, TheRetailReleaseRepresentsAGroupWithAnUnlicensedTwin) {
    FixtureCatalog fixture;
    // The unlicensed twin gets the earlier year, 1991 against 1993, and in the first round below
    // also the requested region. The European release must come out ahead despite both.
    fixture
        .platform("nes",
                  gameWithRom("Micro Machines (USA)", "Micro Machines (USA) (Unl).nes", "EEEE0001")
                      + game("Micro Machines (Europe)", "EEEE0002"))
        .sideList("releaseyear.dat", sideEntry("releaseyear", "1991", "EEEE0001")
                                         + sideEntry("releaseyear", "1993", "EEEE0002"));
    const auto file = fixture.build();
    // The source takes a callable that returns the catalog's path, not the path itself; the lambda
    // holds its own copy of it.
    data::CatalogDataSource source{[file] {
        return file;
    }};
    for (const char* region : {"usa", "europe"}) {
        const auto titles = source.searchTitles(data::CatalogLookup::query("micro machines"),
                                                region, std::nullopt, 10);
        // One result means the two releases were folded into a single group. The ASSERT also keeps
        // titles[0] from being read when the list is empty.
        ASSERT_EQ(titles.size(), 1u) << region;
        EXPECT_EQ(titles[0].noIntroName, "Micro Machines (Europe)") << region;
        // The search by words goes through its own call, so the choice of representative is
        // checked there as well.
        const auto words = source.searchByWords({"micro", "machines"}, region, "nes", 10);
        ASSERT_EQ(words.size(), 1u) << region;
        EXPECT_EQ(words[0].noIntroName, "Micro Machines (Europe)") << region;
    }
}

TEST(CatalogBuilderTest, SideEntriesWithoutCrcJoinOnTheSerial) {
    FixtureCatalog fixture;
    // No side entry here has a crc. Game A's serial sits inside its side entry's rom block, Game
    // B's at the top of the entry, and both places must be found. In the release list Game B has
    // its serial in the rom block alone. The side names lack the region, so they do not equal the
    // release names.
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
    // Month, developer and publisher are taken from releaseyear.dat too: the fields in an entry
    // decide what it supplies, not the list's file name.
    EXPECT_EQ(rows.at("Game B (Japan)").date, "2008-12");
    EXPECT_EQ(rows.at("Game B (Japan)").developer, "Studio");
    EXPECT_EQ(rows.at("Game B (Japan)").publisher, "House");
}

TEST(CatalogBuilderTest, ReadsCompressedListsAndWritesTheSchema) {
    FixtureCatalog fixture;
    fixture.platform("snes", game("Chrono Trigger (USA)", "CCCC0001"))
        .sideList("releaseyear.dat", sideEntry("releaseyear", "1995", "CCCC0001"));
    // Writes the lists without building, so that the side list can be swapped for its compressed
    // form before the builder runs.
    fixture.writeSource();
    // Compress the side list in place of the plain one.
    const auto plain = fixture.sourceFolder() / "snes" / "releaseyear.dat";
    const std::string text = readListFile(plain);
    const std::string packed = plain.string() + ".gz";
    gzFile out = gzopen(packed.c_str(), "wb");
    gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
    // gzclose writes out what is still buffered and the gzip trailer; before it the file would be
    // incomplete for the builder.
    gzclose(out);
    // With the plain list gone, the year 1995 checked below can have come only from the .gz file.
    std::filesystem::remove(plain);

    const auto file = fixture.catalogFile();
    const auto report = CatalogBuilder::build(fixture.sourceFolder(), file);
    EXPECT_EQ(report.rows, 1u);
    // The two words are "chrono" and "trigger"; the region flag is not indexed.
    EXPECT_EQ(report.words, 2u);
    EXPECT_EQ(rowsOf(file).at("Chrono Trigger (USA)").year, 1995);
    auto c = data::db::Connection::open(file, data::db::OpenMode::ReadOnly);
    EXPECT_EQ(c->userVersion(), data::CatalogSchema::VERSION);
    auto words = c->prepare("SELECT group_concat(word, ' ') FROM catalog_words");
    ASSERT_TRUE(words.step());
    EXPECT_EQ(words.getText(0), "chrono trigger");
    const auto perms = std::filesystem::status(file).permissions();
    // The mask leaves just the read bit for other users, so this asks that the finished catalog be
    // readable beyond its owner and group.
    EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

TEST(CatalogBuilderTest, AFailedBuildKeepsThePreviousCatalog) {
    FixtureCatalog fixture;
    fixture.platform("snes", game("Chrono Trigger (USA)"));
    const auto file = fixture.build();
    // The lone closing parenthesis ends the rom block and leaves the game block open. Those in
    // "Broken (USA)" are inside quotes and do not count.
    testing::writeText(fixture.sourceFolder() / "snes" / "releases.dat",
                       "game (\n\tname \"Broken (USA)\"\n\trom ( crc 1234 \n)\n");
    EXPECT_THROW(CatalogBuilder::build(fixture.sourceFolder(), file), DatError);
    EXPECT_TRUE(rowsOf(file).contains("Chrono Trigger (USA)"));
    // A failed build must also clear away its .partial file next to the target.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
    // A platform folder without its release list is an error of the same type, not an empty
    // platform.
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
            // Reached only when parseDat returns without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const DatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // Line breaks are not needed between fields, parentheses inside quotes belong to the value,
    // and a repeated block such as rom is kept twice rather than overwritten.
    const auto entries = parseDat("game ( name \"A (B)\" rom ( crc 1 ) rom ( crc 2 ) )", "list");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].field("name"), "A (B)");
    EXPECT_EQ(entries[0].blocks("rom").size(), 2u);
}

TEST(CatalogBuilderTest, ReleaseNameFlags) {
    const ReleaseName parsed =
        ReleaseName::parse("Game (Hong Kong, Latin America) (Rev A) (Alt 2)");
    // Spaces inside a region name vanish and the comma becomes a hyphen, so "Hong Kong, Latin
    // America" turns into "hongkong-latinamerica".
    EXPECT_EQ(parsed.regionKey, "hongkong-latinamerica");
    EXPECT_EQ(parsed.revision, "A");
    EXPECT_EQ(parsed.withoutAlt, "Game (Hong Kong, Latin America) (Rev A)");
    // Some regions have a short key of their own: this is "uk", not "unitedkingdom".
    EXPECT_EQ(ReleaseName::parse("Game (United Kingdom)").regionKey, "uk");
    EXPECT_EQ(ReleaseName::parse("Game (Export)").regionKey, std::nullopt);
    // withoutAlt is set only for a real Alt flag; a group that merely starts with those letters
    // does not count.
    EXPECT_EQ(ReleaseName::parse("Game (Alternative) (USA)").withoutAlt, std::nullopt);
    // One unknown name voids the whole group: USA alone would be known, but Atlantis is not.
    EXPECT_EQ(ReleaseName::regionKeyOf("USA, Atlantis"), std::nullopt);
}

TEST(CatalogBuilderTest, ReleaseNameTakesTheFlagsOfItsRomName) {
    // In each case the release is the list's name with the rom's extra flags worked in at the
    // rom's positions. "Game (Japan) (Alt)" with the rom "Game (Japan) (Unl) (Alt).rom" therefore
    // gets (Unl) before (Alt), not at the end. Doubled spaces and a doubled dot before the
    // extension do no harm. Flags are taken only when the title agrees in full: "Game Boy" starts
    // with "Game" but is another title.
    const struct {
        const char* list;
        const char* rom;
        const char* release;
    } cases[] = {
        {"Game (USA)", "Game (USA).nes", "Game (USA)"},
        {"Game (World) (Proto)", "Game (World) (2022-07-31) (Proto) (Aftermarket) (Unl).z64",
         "Game (World) (2022-07-31) (Proto) (Aftermarket) (Unl)"},  // each where the rom has it
        {"Game (USA)", "Game (USA) (Unl) (Fixed).bin", "Game (USA) (Unl) (Fixed)"},
        {"Game (Japan)", "Game (Japan) (Victor).nes", "Game (Japan) (Victor)"},
        {"Game (Japan) (Alt)", "Game (Japan) (Unl) (Alt).rom", "Game (Japan) (Unl) (Alt)"},
        {"Game (World)", "Game (World) (Aftermarket) (Unl)..gb",
         "Game (World) (Aftermarket) (Unl)"},
        {"Game (World) (Demo 2)", "Game (World) (Demo  2) (Unl).nes",
         "Game (World) (Demo 2) (Unl)"},
        // Names of one file of several, and the disc lists' revision mark, name no release.
        {"Game (USA)", "Game (USA) (RE) (Track 01).bin", "Game (USA)"},
        {"Game (USA) (Rev 2)", "Game (USA) (RE2) (Track 1).bin", "Game (USA) (Rev 2)"},
        {"Game (Europe)", "Game (Europe) (Disk 2 of 3).ipf", "Game (Europe)"},
        {"Game (Europe)", "Game (Europe) (Program Disk).ipf", "Game (Europe)"},
        {"Game (Europe)", "Game (Europe) (Tape 2 - Side 1).tap", "Game (Europe)"},
        {"Game (Europe)", "Game (Europe) (Side3).nib", "Game (Europe)"},
        {"Game (USA) (Disc 1)", "Game (USA) (Disc 1) (Unl) (Track 2).bin",
         "Game (USA) (Disc 1) (Unl)"},
        // A rom named for something else adds nothing.
        {"Game (Europe) (DLC)", "ZAC_DLC000.bcmdl", "Game (Europe) (DLC)"},
        {"Game (USA)", "Game Boy (USA) (Unl).gb", "Game (USA)"},
        {"Game", "Game (Unl).bin", "Game (Unl)"},
    };
    for (const auto& c : cases) {
        // The rom name is printed on failure because several cases share the same list name.
        EXPECT_EQ(ReleaseName::withRomFlags(c.list, c.rom), c.release) << c.rom;
    }
}

}  // namespace
}  // namespace cartavo::tools
