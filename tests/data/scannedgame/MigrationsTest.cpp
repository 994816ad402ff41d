/*
 * Checks that older collections keep their rows and meaning when the app upgrades them to version
 * 10. Each database test fills an old file through a raw connection, closes it, and then reads
 * through the DAO, which sets off the whole chain of migrations; zones and platforms must be set
 * before that first read because the migrations use them. The expected entities are written out in
 * full, so a lost, swapped or invented value shows up as a difference. The last two tests call the
 * helpers for cover addresses and conditions directly.
 */
#include "data/scannedgame/local/Migrations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/db/Connection.h"
#include "data/own/local/EpochDay.h"
#include "data/scannedgame/local/AppDatabase.h"
#include "support/db/LegacyDatabase.h"
#include "support/db/TestAppDatabase.h"
#include "util/time/LocalDate.h"

namespace cartavo::data {
namespace {

using testing::createLegacyDatabase;
using testing::FakeLegacyPlatforms;
using testing::TestAppDatabase;

// Milliseconds since 1970, each 100 seconds after the one before, so two time columns that got
// swapped would be noticed. The SQL texts below repeat these numbers as plain digits, and both
// must change together.
constexpr int64_t SCANNED_AT = 1'700'000'000'000;
constexpr int64_t PRICED_AT = 1'700'000'100'000;
constexpr int64_t ADDED_AT = 1'700'000'200'000;
constexpr int64_t VALUED_AT = 1'700'000'300'000;

// The first map leads from a platform's name to its key; the second from an IGDB platform number
// to a name and a key. A stored name therefore keeps its own wording and gains a key, while a bare
// number supplies both.
FakeLegacyPlatforms platforms() {
    return FakeLegacyPlatforms({{"Super Famicom", "snes"}, {"Mega Drive", "genesis"}},
                               {{19, {"Super Nintendo Entertainment System", "snes"}},
                                {29, {"Sega Mega Drive/Genesis", "genesis"}}});
}

// One scan with every column the version has.
void addScan(db::Connection& c, int version) {
    // These columns exist from version 2 on. The id is fixed at 5 because the owned games below
    // refer to their scan by it.
    c.execute(
        "INSERT INTO scanned_games (id, title, platform, region, releaseYear, confidence, "
        "imageUri, scannedAt) VALUES (5, 'Chrono Trigger', 'SNES', 'NTSC-U', 1995, 0.75, "
        "'scan-1-1.jpg', 1700000000000)");
    // The steps add up: version 4 runs this one and the next but not the barcode. The updates need
    // no WHERE because the table holds this single row.
    if (version >= 3) {
        c.execute(
            "UPDATE scanned_games SET priceSnapshotCents = 1999, priceSnapshotCondition = 'CIB', "
            "pricedAt = 1700000100000");
    }
    if (version >= 4) {
        c.execute(
            "UPDATE scanned_games SET alternativesJson = "
            "'[{\"title\":\"Chrono Cross\",\"platform\":\"PS1\"}]', detectedCondition = 'LOOSE'");
    }
    if (version >= 5) c.execute("UPDATE scanned_games SET barcode = '0123456789012'");
    if (version >= 7) c.execute("UPDATE scanned_games SET verifiedByUser = 1");
}

// Mirrors addScan with the same version limits, so a change to one needs the same change in the
// other. Fields that are not set keep the entity's defaults, which is what columns added by a
// later migration must come out as.
ScannedGameEntity expectedScan(int version) {
    ScannedGameEntity e{.id = 5,
                        .title = "Chrono Trigger",
                        .platform = "SNES",
                        .region = "NTSC-U",
                        .releaseYear = 1995,
                        .confidence = 0.75f,
                        .imageUri = "scan-1-1.jpg",
                        .scannedAt = SCANNED_AT};
    if (version >= 3) {
        e.priceSnapshotCents = 1999;
        e.priceSnapshotCondition = "CIB";
        e.pricedAt = PRICED_AT;
    }
    if (version >= 4) {
        e.alternativesJson = R"([{"title":"Chrono Cross","platform":"PS1"}])";
        e.detectedCondition = "LOOSE";
    }
    if (version >= 5) e.barcode = "0123456789012";
    // Below version 7 the column did not exist yet, and a scan from that time must count as not
    // verified.
    e.verifiedByUser = version >= 7;
    return e;
}

class MigrationsTest : public ::testing::Test {
protected:
    // Runs before the test body, and so before the first read opens the file and the migrations
    // ask for platforms.
    MigrationsTest() { db.platforms = platforms(); }
    TestAppDatabase db;
};

TEST_F(MigrationsTest, EveryOlderVersionReachesVersion10WithItsRows) {
    // Starts at 2 because a version 1 file is not migrated but begun anew. Each start version
    // passes through a different number of steps, so a fault in one step shows which versions it
    // touches.
    for (int version = 2; version <= 9; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        TestAppDatabase fresh;
        // This database is not the fixture's own, so it needs its platforms set here as well.
        fresh.platforms = platforms();
        {
            auto c = createLegacyDatabase(fresh.file(), version);
            addScan(*c, version);
            // The owned games have three shapes: up to version 5 a bare IGDB entry, in 6 and 7 one
            // with a platform name, value and scan, and from 8 on a row of owned_items.
            if (version <= 5) {
                c->execute(
                    "INSERT INTO owned_games (igdbGameId, platformId, title, coverUrl, "
                    "addedAtEpochMillis) VALUES (1234, 19, 'Chrono Trigger', "
                    "'https://images.igdb.com/igdb/image/upload/t_cover_big/co1abc.jpg', "
                    "1700000200000)");
            } else if (version <= 7) {
                c->execute(
                    "INSERT INTO owned_games (igdbGameId, platformId, title, coverUrl, "
                    "addedAtEpochMillis, platformName, valueCents, valueCondition, valuedAt, "
                    "scannedGameId) VALUES (1234, 19, 'Chrono Trigger', "
                    "'https://images.igdb.com/igdb/image/upload/t_cover_big/co1abc.jpg', "
                    "1700000200000, 'Super Famicom', 4500, 'cib', 1700000300000, 5)");
            } else {
                c->execute(
                    "INSERT INTO owned_items (id, title, platform, platformKey, region, condition, "
                    "quantity, pricePaidCents, notes, scannedGameId, photoFileName, igdbId, "
                    "coverImageId, barcode, valueCents, valuedAt, addedAt) VALUES (3, "
                    "'Chrono Trigger', 'Super Famicom', 'snes', 'NTSC-U', 'CIB', 2, 3000, "
                    "'shelf', 5, 'scan-1-1.jpg', 1234, 'co1abc', '0123456789012', 4500, "
                    "1700000300000, 1700000200000)");
            }
            // The values go in by position, so this fits the four columns of version 9; the
            // currency column comes with version 10.
            if (version == 9) {
                c->execute(
                    "INSERT INTO owned_value_history VALUES (3, 19675, 4400, 1699900000000)");
            }
        }
        // The first read opens the file and runs all the migrations it needs. The later reads see
        // the finished result.
        const auto scans = fresh->backupDao().scans();
        ASSERT_EQ(scans.size(), 1u);
        // Full equality also covers what must stay empty, such as the price and barcode of a
        // version 2 scan.
        EXPECT_EQ(scans[0], expectedScan(version));

        const auto items = fresh->backupDao().ownedItems();
        ASSERT_EQ(items.size(), 1u);
        const OwnedItemEntity& item = items[0];
        EXPECT_EQ(item.title, "Chrono Trigger");
        EXPECT_EQ(item.valueCurrency, "USD");
        EXPECT_EQ(item.pricePaidCurrency, "USD");
        EXPECT_EQ(item.addedAt, ADDED_AT);
        if (version <= 5) {
            // Only the IGDB number names the platform; no value and no scan yet.
            EXPECT_EQ(item, (OwnedItemEntity{.id = 1,
                                             .title = "Chrono Trigger",
                                             .platform = "Super Nintendo Entertainment System",
                                             .platformKey = "snes",
                                             .condition = "LOOSE",
                                             .quantity = 1,
                                             .igdbId = 1234,
                                             .coverImageId = "co1abc",
                                             .addedAt = ADDED_AT}));
        } else if (version <= 7) {
            // Region, photo and barcode are not in owned_games: they come from scan 5, which the
            // row names. The stored name wins over that of number 19, and the stored cib becomes
            // CIB.
            EXPECT_EQ(item, (OwnedItemEntity{.id = 1,
                                             .title = "Chrono Trigger",
                                             .platform = "Super Famicom",
                                             .platformKey = "snes",
                                             .region = "NTSC-U",
                                             .condition = "CIB",
                                             .quantity = 1,
                                             .scannedGameId = 5,
                                             .photoFileName = "scan-1-1.jpg",
                                             .igdbId = 1234,
                                             .coverImageId = "co1abc",
                                             .barcode = version >= 5 ? std::optional<std::string>(
                                                            "0123456789012")
                                                                     : std::nullopt,
                                             .valueCents = 4500,
                                             .valuedAt = VALUED_AT,
                                             .addedAt = ADDED_AT}));
        } else {
            // These versions already had owned_items, so the row keeps its id 3 and what the user
            // entered, instead of being numbered from 1.
            EXPECT_EQ(item.id, 3);
            EXPECT_EQ(item.quantity, 2);
            EXPECT_EQ(item.notes, "shelf");
            EXPECT_EQ(item.pricePaidCents, 3000);
        }

        const auto history = fresh->backupDao().valueHistory();
        // History grows out of a stored value. Versions up to 5 had none, so no entry may be made
        // up for them.
        if (version <= 5) {
            EXPECT_TRUE(history.empty());
        } else if (version <= 8) {
            // Up to version 7 the item is created by the migration and gets id 1; in version 8 it
            // already exists as 3. The history row must follow the item's id.
            const int64_t id = version <= 7 ? 1 : 3;
            EXPECT_EQ(
                history,
                (std::vector<OwnedValueEntity>{
                    {id, epochDay(VALUED_AT, util::TimeZone::utc()), 4500, VALUED_AT, "USD"}}));
        } else {
            // The existing row must survive untouched. Its 4400 differs from the item's 4500, and
            // 19675 is also the UTC day of VALUED_AT, so filling the history a second time would
            // clash with it or change its value.
            EXPECT_EQ(history,
                      (std::vector<OwnedValueEntity>{{3, 19675, 4400, 1699900000000, "USD"}}));
        }
    }
}

TEST_F(MigrationsTest, LegacyOwnedGamesAreNamedKeyedAndLinkedFromTheirScans) {
    // Plain fields match columns that this test always fills; the optional ones are bound as NULL
    // when empty.
    struct Legacy {
        int64_t igdbGameId;
        int64_t platformId;
        const char* title;
        std::optional<std::string> coverUrl;
        int64_t addedAt;
        std::optional<std::string> platformName;
        std::optional<std::string> valueCondition;
        std::optional<int64_t> scannedGameId;
    };
    // Further edges in these rows: the game numbers -3 and 0 must not become an IGDB id, 999 is a
    // platform number with no entry, a name of spaces counts as no name, and scan 77 does not
    // exist.
    const std::vector<Legacy> legacy{
        // Inserted out of order: the new ids follow addedAt.
        {7, 29, "Sonic", "https://images.igdb.com/x/.hidden", 400, "Some Handheld", "GRADED",
         std::nullopt},
        {1234, 19, "Chrono Trigger",
         "https://images.igdb.com/igdb/image/upload/t_cover_big/co1abc.jpg", 100, std::nullopt,
         std::nullopt, 5},
        {-3, 19, "Streets of Rage", "https://IMAGES.IGDB.COM/x/co9.png", 300, "Mega Drive", "CIB",
         std::nullopt},
        // The host test reads the host, not any text in the address.
        {0, 999, "Mystery", "https://evil.example/images.igdb.com/co5.jpg", 200, "   ", "cib", 77},
    };
    {
        auto c = createLegacyDatabase(db.file(), 7);
        addScan(*c, 7);
        for (const auto& g : legacy) {
            // The bind positions follow the column list of the statement. The ids are left to
            // SQLite, which numbers the old rows 1 to 4 in the order of the list.
            c->prepare(
                 "INSERT INTO owned_games (igdbGameId, platformId, title, coverUrl, "
                 "addedAtEpochMillis, platformName, valueCondition, scannedGameId) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {"owned_games"})
                .bindLong(1, g.igdbGameId)
                .bindLong(2, g.platformId)
                .bindText(3, g.title)
                .bindTextOrNull(4, g.coverUrl)
                .bindLong(5, g.addedAt)
                .bindTextOrNull(6, g.platformName)
                .bindTextOrNull(7, g.valueCondition)
                .bindLongOrNull(8, g.scannedGameId)
                .run();
        }
    }
    // Sorted by addedAt, so 100, 200, 300 and 400 become ids 1 to 4. A name without an alias keeps
    // its text and takes the key of its number: Some Handheld with 29 gets genesis. Fields left
    // out must equal the entity's defaults, so no value may appear.
    const std::vector<OwnedItemEntity> expected{
        {.id = 1,
         .title = "Chrono Trigger",
         .platform = "Super Nintendo Entertainment System",
         .platformKey = "snes",
         .region = "NTSC-U",
         .condition = "LOOSE",
         .scannedGameId = 5,
         .photoFileName = "scan-1-1.jpg",
         .igdbId = 1234,
         .coverImageId = "co1abc",
         .barcode = "0123456789012",
         .addedAt = 100},
        // The scan it named is gone: no link, photo, region or barcode.
        {.id = 2,
         .title = "Mystery",
         .platform = "Unknown console",
         .condition = "CIB",
         .addedAt = 200},
        // The alias of its own name wins over the key of its IGDB number.
        {.id = 3,
         .title = "Streets of Rage",
         .platform = "Mega Drive",
         .platformKey = "genesis",
         .condition = "CIB",
         .coverImageId = "co9",
         .addedAt = 300},
        {.id = 4,
         .title = "Sonic",
         .platform = "Some Handheld",
         .platformKey = "genesis",
         .condition = "GRADED",
         .igdbId = 7,
         .addedAt = 400},
    };
    EXPECT_EQ(db->backupDao().ownedItems(), expected);
    // The old table must be gone once its rows have moved, or the same games would be stored in
    // two places.
    const auto tables = db->database().read([](db::Connection& c) {
        auto q = c.prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'owned_games'");
        q.step();
        return q.getLong(0);
    });
    EXPECT_EQ(tables, 0);
}

TEST_F(MigrationsTest, LegacyOwnedGamesWithNullsAreKeptWithDefaults) {
    {
        auto c = createLegacyDatabase(db.file(), 7);
        addScan(*c, 7);
        // An earlier build declared the columns without NOT NULL.
        c->execute("DROP TABLE owned_games");
        // The version stays 7 while the column rules are looser, so the migration cannot rely on
        // NOT NULL and has to cope with a gap in each of these columns.
        c->execute(
            "CREATE TABLE owned_games (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, igdbGameId "
            "INTEGER, platformId INTEGER, title TEXT, coverUrl TEXT, addedAtEpochMillis INTEGER, "
            "platformName TEXT, valueCents INTEGER, valueCondition TEXT, valuedAt INTEGER, "
            "scannedGameId INTEGER)");
        c->execute(
            "INSERT INTO owned_games (igdbGameId, platformId, title, addedAtEpochMillis, "
            "platformName, scannedGameId) VALUES "
            "(1234, 19, 'Chrono Trigger', 100, NULL, 5), "  // complete, for comparison
            "(NULL, 19, 'No game id', 300, NULL, NULL), "
            "(7, NULL, 'No platform id', 400, NULL, NULL), "
            "(7, NULL, 'Named platform', 500, 'Mega Drive', NULL), "
            "(8, 29, NULL, 600, NULL, NULL), "
            "(9, 29, 'Never added', NULL, NULL, NULL)");
    }
    using Row = std::tuple<std::string, std::string, std::optional<int64_t>, int64_t>;
    // Four fields are enough here, since the other test compares whole items. They show the title,
    // the platform chosen, the IGDB id and the time that sets the order.
    std::vector<Row> seen;
    for (const auto& item : db->backupDao().ownedItems()) {
        seen.emplace_back(item.title, item.platform, item.igdbId, item.addedAt);
    }
    // Each gap has its own answer: a missing game number leaves no IGDB id, a missing title
    // becomes Unknown game, and without a platform number the stored name is used if there is one.
    // No row is dropped for being incomplete.
    EXPECT_EQ(seen, (std::vector<Row>{
                        // Without a time it counts as the oldest.
                        {"Never added", "Sega Mega Drive/Genesis", 9, 0},
                        {"Chrono Trigger", "Super Nintendo Entertainment System", 1234, 100},
                        {"No game id", "Super Nintendo Entertainment System", std::nullopt, 300},
                        {"No platform id", "Unknown console", 7, 400},
                        {"Named platform", "Mega Drive", 7, 500},
                        {"Unknown game", "Sega Mega Drive/Genesis", 8, 600},
                    }));
}

TEST_F(MigrationsTest, HistoryStartsOnTheLocalDayOfTheValuation) {
    // 23:30 on 1 March five hours west of UTC is already 2 March in UTC.
    db.zones = util::FixedTimeZoneProvider(*util::TimeZone::of("GMT-05:00"));
    // In UTC this is 04:30 on 2 March, so a day worked out without the user's zone would be one
    // too late.
    const int64_t lateEvening =
        util::Instant::parse("2025-03-01T23:30:00-05:00")->toEpochMilliseconds();
    {
        auto c = createLegacyDatabase(db.file(), 8);
        auto insert = c->prepare(
            "INSERT INTO owned_items (id, title, platform, condition, quantity, valueCents, "
            "valuedAt, addedAt) VALUES (?, 'Game', 'NES', 'LOOSE', 1, ?, ?, 0)",
            {"owned_items"});
        // The first pair alone has both an amount and a time. A history row needs both, so the
        // other two items must not get one.
        const std::vector<std::pair<std::optional<int64_t>, std::optional<int64_t>>> values{
            {2500, lateEvening}, {std::nullopt, lateEvening}, {1200, std::nullopt}};
        int64_t id = 1;
        for (const auto& [cents, at] : values) {
            // All three parameters are bound anew in each round, because resetting a statement
            // keeps its old bindings and the NULL rows would otherwise repeat earlier values.
            insert.bindLong(1, id++).bindLongOrNull(2, cents).bindLongOrNull(3, at).run();
            // SQLite refuses to bind to a statement that has run and has not been reset.
            insert.reset();
        }
    }
    const auto history = db->backupDao().valueHistory();
    // One row for three items shows that the two incomplete valuations were passed over. The test
    // stops here otherwise, as the next lines read the first row.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].ownedItemId, 1);
    EXPECT_EQ(util::LocalDate::fromEpochDay(history[0].day), (util::LocalDate{2025, 3, 1}));
    EXPECT_EQ(history[0].valueCents, 2500);
    EXPECT_EQ(history[0].currency, "USD");
}

// The cover id is the file name without its extension, but it is taken only when the host itself
// is the image host. The refused addresses carry that host's name in a path, a query, a longer
// host name or before an @ sign.
TEST(CoverImageIdTest, OnlyAddressesOnTheImageHostNameACover) {
    struct Case {
        std::optional<std::string> url;
        std::optional<std::string> id;
    };
    // The accepted forms differ in what has to be ignored: the case of the host, a port, a query
    // after the file name, and a missing scheme. A file name without an extension is used whole,
    // as in co6.
    const std::vector<Case> cases{
        {"https://images.igdb.com/igdb/image/upload/t_cover_big/co1abc.jpg", "co1abc"},
        {"https://Images.IGDB.com/igdb/image/upload/co2.jpg?size=2", "co2"},
        {"//images.igdb.com/igdb/image/upload/co3.webp", "co3"},
        {"images.igdb.com/igdb/image/upload/co4.jpg", "co4"},
        {"https://images.igdb.com:443/igdb/co6", "co6"},
        {"https://evil.example/images.igdb.com/co5.jpg", std::nullopt},
        {"evil.example/images.igdb.com/co5.jpg", std::nullopt},
        {"https://evil.example/?u=https://images.igdb.com/co5.jpg", std::nullopt},
        {"https://images.igdb.com.evil.example/co5.jpg", std::nullopt},
        {"https://images.igdb.com@evil.example/co5.jpg", std::nullopt},
        {"https://cdn.example.com/co7.jpg", std::nullopt},
        {"https://images.igdb.com/igdb/.jpg", std::nullopt},  // the file part starts with "."
        {"https://images.igdb.com/igdb/ .jpg", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coverImageIdOf(c.url), c.id) << c.url.value_or("null");
    }
}

TEST(OwnedConditionTest, ALegacyConditionKeepsTheConditionItNames) {
    // Case and surrounding spaces do not matter, and a missing condition counts as LOOSE. GRADED
    // is listed to show that it passes through and is not reduced to one of the others.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
        {std::nullopt, "LOOSE"}, {"LOOSE", "LOOSE"}, {"cib", "CIB"},
        {" Cib ", "CIB"},        {"new", "NEW"},     {"GRADED", "GRADED"},
    };
    for (const auto& [stored, expected] : cases) {
        EXPECT_EQ(ownedConditionOf(stored), expected) << stored.value_or("null");
    }
}

}  // namespace
}  // namespace cartavo::data
