/*
 * Checks what opening the app's SQLite file does to it, whether the file is new, outdated, foreign
 * or in a folder that cannot be written. The usual test shapes a file through a raw connection,
 * closes it, then calls touch, whose read of the scans makes the app open, upgrade or refuse the
 * file. The outcome is checked through the app's own DAO and from outside it, by read-only
 * connections or raw bytes. Setup sits in inner scopes so that the raw connection is closed before
 * the app opens the file; the test with two writers breaks that order on purpose.
 */
#include "data/scannedgame/local/AppDatabaseOpening.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "data/db/DatabaseErrors.h"
#include "data/scannedgame/local/AppDatabase.h"
#include "support/AsNobody.h"
#include "support/TempFolder.h"
#include "support/db/BusyWaitWatch.h"
#include "support/db/LegacyDatabase.h"
#include "support/db/TestAppDatabase.h"

namespace cartavo::data {
namespace {

using testing::TestAppDatabase;

// The schema as SQLite keeps it: each statement as created, less "IF NOT EXISTS".
const std::vector<std::string> SCHEMA_10{
    "CREATE INDEX `index_owned_items_scannedGameId` ON `owned_items` (`scannedGameId`)",
    "CREATE TABLE `owned_items` (`id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, `title` TEXT "
    "NOT NULL, `platform` TEXT NOT NULL, `platformKey` TEXT, `region` TEXT, `condition` TEXT NOT "
    "NULL, `quantity` INTEGER NOT NULL, `pricePaidCents` INTEGER, `notes` TEXT, `scannedGameId` "
    "INTEGER, `photoFileName` TEXT, `igdbId` INTEGER, `coverImageId` TEXT, `barcode` TEXT, "
    "`valueCents` INTEGER, `valuedAt` INTEGER, `addedAt` INTEGER NOT NULL, `valueCurrency` TEXT "
    "NOT NULL DEFAULT 'USD', `pricePaidCurrency` TEXT NOT NULL DEFAULT 'USD')",
    "CREATE TABLE `owned_value_history` (`ownedItemId` INTEGER NOT NULL, `day` INTEGER NOT NULL, "
    "`valueCents` INTEGER NOT NULL, `valuedAt` INTEGER NOT NULL, `currency` TEXT NOT NULL DEFAULT "
    "'USD', PRIMARY KEY(`ownedItemId`, `day`))",
    "CREATE TABLE room_master_table (id INTEGER PRIMARY KEY,identity_hash TEXT)",
    "CREATE TABLE `scanned_games` (`id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, `title` TEXT "
    "NOT NULL, `platform` TEXT NOT NULL, `region` TEXT, `releaseYear` INTEGER, `confidence` REAL "
    "NOT NULL, `imageUri` TEXT, `scannedAt` INTEGER NOT NULL, `priceSnapshotCents` INTEGER, "
    "`priceSnapshotCondition` TEXT, `pricedAt` INTEGER, `alternativesJson` TEXT, "
    "`detectedCondition` TEXT, `barcode` TEXT, `verifiedByUser` INTEGER NOT NULL DEFAULT 0, "
    "`priceSnapshotCurrency` TEXT NOT NULL DEFAULT 'USD')",
    "CREATE TABLE sqlite_sequence(name,seq)",
};

// Googletest builds a new fixture for each test, so db starts afresh and no file state passes from
// one test to the next.
class AppDatabaseOpeningTest : public ::testing::Test {
protected:
    // Reads the file directly, as the sqlite3 tool would.
    static std::vector<std::string> texts(const std::filesystem::path& file, const char* sql) {
        // A separate read-only connection sees what has been committed to the file, not what the
        // app's own connection may hold in memory, and cannot change the data it checks.
        auto c = db::Connection::open(file, db::OpenMode::ReadOnly);
        auto q = c->prepare(sql);
        // A NULL in the first column is reported as the word NULL, so a missing value still takes
        // a place in the list and the row count stays right.
        std::vector<std::string> out;
        while (q.step()) out.push_back(q.textOrNull(0).value_or("NULL"));
        return out;
    }
    // The connection is a temporary that closes at the end of the statement, so calling this
    // leaves no handle on the file.
    static int versionOf(const std::filesystem::path& file) {
        return db::Connection::open(file, db::OpenMode::ReadOnly)->userVersion();
    }
    // Opens the database with one read of the scans.
    static void touch(TestAppDatabase& db) { (void)db->backupDao().scans(); }

    // The path is usable before anything is opened: tests write an old file at db.file() first,
    // and the app meets it at the first touch.
    TestAppDatabase db;
};

TEST_F(AppDatabaseOpeningTest, ANewFileHoldsExactlyTheSchemaOfVersion10) {
    touch(db);
    // Indexes that SQLite makes by itself have no sql text, such as the one behind the two-column
    // key of owned_value_history, so the filter drops them. Sorting by name gives the order in
    // which SCHEMA_10 is written.
    EXPECT_EQ(texts(db.file(), "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY name"),
              SCHEMA_10);
    EXPECT_EQ(versionOf(db.file()), 10);
    namespace fs = std::filesystem;
    // Masking with perms::all drops the set-id and sticky bits, so the comparison is about the
    // nine access bits alone: 0700 for the folder, 0600 for the files below.
    EXPECT_EQ(fs::status(db.folder.path()).permissions() & fs::perms::all, fs::perms::owner_all);
    // The write-ahead log holds the same rows as the database file, so it must be just as private.
    // It is looked at while db still has the file open.
    for (const auto& file : {db.file(), fs::path(db.file().string() + "-wal")}) {
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << file;
    }
    // Comparing whole lists also proves that the table has a single row, the one with id 42.
    EXPECT_EQ(texts(db.file(), "SELECT id || ':' || identity_hash FROM room_master_table"),
              std::vector<std::string>{"42:" + std::string(IDENTITY_HASH)});

    // A row that names neither flag nor currency gets their defaults.
    db->database().write(
        "INSERT INTO scanned_games (title, platform, confidence, scannedAt) "
        "VALUES ('Tetris', 'Game Boy', 1, 0)",
        {SCANNED_GAMES}, [](db::Statement&) {});
    // The row is read back through the DAO, so this covers both the column defaults in the schema
    // and how the entity maps them.
    const auto scans = db->backupDao().scans();
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_FALSE(scans[0].verifiedByUser);
    EXPECT_EQ(scans[0].priceSnapshotCurrency, "USD");

    // Opened again, the file is taken as it is.
    db.reopen();
    // Had the second opening recreated the tables, the scan would be gone; had it altered a value,
    // the entities would differ.
    EXPECT_EQ(db->backupDao().scans(), scans);
}

// Version 1 has no migration: whatever the file holds is dropped and the current schema is made in
// its place. The setup therefore mixes tables, a row, an awkward name and a view.
TEST_F(AppDatabaseOpeningTest, AVersion1FileLosesEverythingAndStartsEmpty) {
    {
        auto c = db::Connection::open(db.file(), db::OpenMode::ReadWrite);
        c->execute("CREATE TABLE owned_games (id INTEGER PRIMARY KEY, title TEXT)");
        c->execute("CREATE TABLE scanned_games (id INTEGER PRIMARY KEY, title TEXT)");
        c->execute("INSERT INTO scanned_games VALUES (1, 'old')");
        // Names read from the file go into the drop statements quoted, whatever they hold.
        c->execute("CREATE TABLE \"x\"\"; DROP TABLE keep; --\" (a)");
        // A view has its own entry in sqlite_master, so a clean-up that drops tables alone would
        // leave this one behind and fail the comparison with SCHEMA_10.
        c->execute("CREATE VIEW old_view AS SELECT title FROM owned_games");
        // The version number decides the path taken. Old tables under version 0 are refused
        // instead of dropped, as a case of FilesItCannotOpenAreLeftByteForByte shows.
        c->setUserVersion(1);
    }
    touch(db);
    EXPECT_EQ(texts(db.file(), "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY name"),
              SCHEMA_10);
    EXPECT_TRUE(db->backupDao().scans().empty());
    EXPECT_EQ(versionOf(db.file()), 10);
}

// Two connections race for one outdated file. The opener must judge the version after it gets the
// lock, since what it could have read before the wait is out of date once the other writer
// commits.
TEST_F(AppDatabaseOpeningTest, AnOpenThatWaitedForAnotherWritersUpgradeTakesTheFileAsItFindsIt) {
    struct Case {
        const char* name;
        int version;  // of the file before either connection opens it
    };
    const std::vector<Case> cases{
        {"migrated meanwhile", 9},   // migrating it again would add columns twice
        {"made anew meanwhile", 1},  // starting anew again would drop the other writer's rows
    };
    for (const auto& c : cases) {
        TestAppDatabase fresh;
        // Version 1 is built by hand with one bare table, while version 9 comes from the shared
        // helper. Both files start without scans, so any scan found later is the other writer's.
        if (c.version == 1) {
            auto legacy = db::Connection::open(fresh.file(), db::OpenMode::ReadWrite);
            legacy->execute("CREATE TABLE scanned_games (id INTEGER PRIMARY KEY, title TEXT)");
            legacy->setUserVersion(1);
        } else {
            (void)testing::createLegacyDatabase(fresh.file(), c.version);
        }
        // Set up before the thread exists, so that it is in place by the time the opener can start
        // to wait.
        testing::BusyWaitWatch watch;
        // The other writer upgrades the file and adds a scan, holding the write lock meanwhile.
        auto other = db::Connection::open(fresh.file(), db::OpenMode::ReadWrite);
        // An immediate transaction takes the write lock at BEGIN. A deferred one would take it at
        // the first write, leaving a gap in which the opener could get in.
        other->begin(db::TransactionMode::Immediate);
        // The upgrade runs inside the transaction begun above, so the new schema and the added
        // scan become visible together at the commit.
        openAppDatabase(*other, MigrationContext{fresh.zones, fresh.platforms});
        other
            ->prepare(
                "INSERT INTO scanned_games (title, platform, confidence, scannedAt) "
                "VALUES ('Tetris', 'Game Boy', 1, 0)",
                {SCANNED_GAMES})
            .run();

        // An exception that leaves a thread's function ends the whole program, so the opener turns
        // it into text. The string needs no lock because the main thread reads it after join.
        std::string failure;
        std::thread opener([&] {
            try {
                touch(fresh);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
        // Committing without this wait could let the upgrade finish before the opener had tried
        // the file, and the test would pass without any contention.
        watch.awaitWaiter();
        other->commit();
        opener.join();
        other.reset();

        EXPECT_EQ(failure, "") << c.name;
        // After a failed opening the next read may throw again and end the test, so the remaining
        // case is given its turn instead.
        if (!failure.empty()) continue;
        const auto scans = fresh->backupDao().scans();
        // Zero scans would mean that the opener started the file anew over the other writer's
        // work.
        ASSERT_EQ(scans.size(), 1u) << c.name;
        EXPECT_EQ(scans[0].title, "Tetris") << c.name;
        EXPECT_EQ(versionOf(fresh.file()), 10) << c.name;
    }
}

// Where the data folder cannot be written (a read-only mount; here a folder of root's opened by
// nobody), the collection is shown as it was saved and nothing is written, not even a WAL file.
TEST_F(AppDatabaseOpeningTest, AFolderThatCannotBeWrittenIsOnlyRead) {
    // Root is needed to act as another user, and root itself would not do as the reader because
    // folder permissions do not hold it back.
    if (::geteuid() != 0) GTEST_SKIP() << "needs to act as another user";
    namespace fs = std::filesystem;
    testing::TempFolder parent;
    const fs::path folder = parent.path() / "data";
    {
        // The fixture's db lends its zones and platforms here; the files under test live below
        // parent. The scope closes this writer before the permissions change.
        AppDatabase saved(folder, db.zones, db.platforms);
        saved.database().write(
            "INSERT INTO scanned_games (title, platform, confidence, scannedAt) "
            "VALUES ('Tetris', 'Game Boy', 1, 0)",
            {SCANNED_GAMES}, [](db::Statement&) {});
    }
    // The version 9 file is made in a folder of its own and then copied. The helper's connection
    // is dropped at once, so nothing has the file open during the copy.
    TestAppDatabase older;
    (void)testing::createLegacyDatabase(older.file(), 9);
    const fs::path olderFolder = parent.path() / "older";
    fs::create_directories(olderFolder);
    fs::copy_file(older.file(), olderFolder / DATABASE_NAME);

    // This is 0755: other users may list and enter the folder but cannot create, rename or delete
    // anything in it.
    const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                          | fs::perms::others_read | fs::perms::others_exec;
    // The parent is included because reaching a file needs the right to enter each folder on its
    // path.
    for (const auto& f : {parent.path(), folder, olderFolder}) fs::permissions(f, readable);
    // The last transaction may still be in the write-ahead log the writer left at close.
    const fs::path log = folder / (std::string(DATABASE_NAME) + "-wal");
    const fs::path index = folder / (std::string(DATABASE_NAME) + "-shm");
    // If the log were gone, the checks below on reading it and leaving it unchanged would prove
    // nothing, so the test stops here.
    ASSERT_TRUE(fs::exists(log));
    // The app makes its files 0600, which would shut the other user out altogether. With 0644 the
    // files can be read, and what is tested is the lack of write access.
    for (const auto& f : {folder / DATABASE_NAME, olderFolder / DATABASE_NAME, log, index}) {
        fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                               | fs::perms::others_read);
    }
    const auto before = testing::TempFolder::read(folder / DATABASE_NAME);
    const auto logBefore = testing::TempFolder::read(log);

    // The result comes back as a number that tells which step failed: 1 not marked read-only, 2
    // wrong scans, 3 a different SQLite error, 4 a write that went through. Zero is success.
    EXPECT_EQ(testing::asNobody([&] {
                  AppDatabase shown(folder, db.zones, db.platforms);
                  if (!shown.readOnly()) return 1;
                  const auto scans = shown.backupDao().scans();
                  if (scans.size() != 1 || scans[0].title != "Tetris") return 2;
                  // Being marked read-only is not enough: a write has to fail with SQLite's own
                  // read-only code, not be dropped in silence.
                  try {
                      shown.database().write("DELETE FROM scanned_games WHERE id = 1",
                                             {SCANNED_GAMES}, [](db::Statement&) {});
                  } catch (const db::SqliteException& e) {
                      return e.primaryCode() == SQLITE_READONLY ? 0 : 3;
                  }
                  return 4;
              }),
              0);
    EXPECT_EQ(testing::TempFolder::read(folder / DATABASE_NAME), before);
    EXPECT_EQ(testing::TempFolder::read(log), logBefore);

    // Without its index the log cannot be read in a folder where none can be made: the file
    // alone is shown, and nothing is made beside it.
    fs::remove(index);
    // The scans are not compared this time, because the row may be in the log that can no longer
    // be read. The test asks just that the file opens and is marked read-only.
    EXPECT_EQ(testing::asNobody([&] {
                  AppDatabase shown(folder, db.zones, db.platforms);
                  return shown.readOnly() ? 0 : 1;
              }),
              0);
    EXPECT_FALSE(fs::exists(index));

    // An older file would need its upgrade written: it is refused, and says why.
    EXPECT_EQ(testing::asNobody([&] {
                  // The constructor stands outside the try block, so the refusal is expected from
                  // the first read and not from building the object.
                  AppDatabase shown(olderFolder, db.zones, db.platforms);
                  try {
                      (void)shown.backupDao().scans();
                  } catch (const db::SchemaException& e) {
                      return std::string(e.what()).ends_with("its folder is read-only") ? 0 : 1;
                  }
                  return 2;
              }),
              0);
}

// Each refusal must come with a telling message and leave the database file as it was, including
// those that surface once an upgrade or check is under way.
TEST_F(AppDatabaseOpeningTest, FilesItCannotOpenAreLeftByteForByte) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        // A prefix is compared, so the rest of the message, such as a list of columns, may vary.
        const char* messageStart;
    };
    // Version 11 is one above the current 10 and -1 is below any real version. The two text files
    // lie on either side of SQLite's 100-byte header: one has 17 bytes, the other 9000.
    const std::vector<Case> cases{
        {"newer version",
         [](const std::filesystem::path& f) {
             auto c = db::Connection::open(f, db::OpenMode::ReadWrite);
             c->execute("CREATE TABLE future (x)");
             c->setUserVersion(11);
         },
         "car_tavo.db has schema version 11, newer than this app's 10"},
        {"negative version",
         [](const std::filesystem::path& f) {
             db::Connection::open(f, db::OpenMode::ReadWrite)->setUserVersion(-1);
         },
         "car_tavo.db has schema version -1"},
        {"text file",
         [](const std::filesystem::path& f) { std::ofstream(f) << "my shopping list\n"; },
         "car_tavo.db is not an SQLite database"},
        {"long text file",
         [](const std::filesystem::path& f) { std::ofstream(f) << std::string(9000, 'x'); },
         "car_tavo.db is not an SQLite database"},
        {"version 7 without owned_games",
         [](const std::filesystem::path& f) {
             // The version promises a table that is not there, so the upgrade fails with SQLite's
             // own message. Steps done before that point must be undone for the bytes to match.
             testing::createLegacyDatabase(f, 7)->execute("DROP TABLE owned_games");
         },
         "no such table: owned_games"},
        {"version 0 with an old scan table",
         [](const std::filesystem::path& f) {
             // Version 0 alone does not make a file count as new: the old scanned_games is still
             // compared with the schema, and the message names it.
             testing::createLegacyDatabase(f, 2)->setUserVersion(0);
         },
         "scanned_games(com.halvex.cartavo.data.scannedgame.local.ScannedGameEntity).\n "
         "Expected:\n"},
        {"version 10 of another identity",
         [](const std::filesystem::path& f) {
             // Tables and version are all as they should be here; the stored hash is the one thing
             // wrong, and it is enough to refuse the file.
             auto c = db::Connection::open(f, db::OpenMode::ReadWrite);
             AppSchema::createAllTables(*c);
             c->execute("UPDATE room_master_table SET identity_hash = 'abc' WHERE id = 42");
             c->setUserVersion(10);
         },
         "car_tavo.db holds the tables of another schema"},
    };
    for (const auto& c : cases) {
        TestAppDatabase fresh;
        c.make(fresh.file());
        // Taken after make has returned and its connection is closed, so the bytes are the
        // complete file that the app will meet.
        const auto before = testing::TempFolder::read(fresh.file());
        try {
            touch(fresh);
            // Reached when no exception came. It records a failure without leaving the test, so
            // the byte checks and the other cases still run.
            ADD_FAILURE() << c.name << ": opened";
        } catch (const std::exception& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.messageStart))
                << c.name << ": " << e.what();
        }
        EXPECT_EQ(testing::TempFolder::read(fresh.file()), before) << c.name;
        // Refused again, never half opened.
        EXPECT_THROW(touch(fresh), std::exception) << c.name;
        EXPECT_EQ(testing::TempFolder::read(fresh.file()), before) << c.name;
    }
}

TEST_F(AppDatabaseOpeningTest, TheOlderIdentityIsAcceptedAndAMissingOneIsCheckedAndWritten) {
    {
        // The file is built as a current one and differs in its stored hash alone, so an error
        // from touch could be blamed on nothing else.
        auto c = db::Connection::open(db.file(), db::OpenMode::ReadWrite);
        AppSchema::createAllTables(*c);
        c->prepare("UPDATE room_master_table SET identity_hash = ? WHERE id = 42",
                   {"room_master_table"})
            .bindText(1, LEGACY_IDENTITY_HASH)
            .run();
        c->setUserVersion(10);
    }
    EXPECT_NO_THROW(touch(db));

    // With room_master_table gone there is no hash to compare, so the tables themselves have to be
    // checked. They match, and the opening writes the missing row under id 42.
    TestAppDatabase bare;
    {
        auto c = db::Connection::open(bare.file(), db::OpenMode::ReadWrite);
        AppSchema::createAllTables(*c);
        c->execute("DROP TABLE room_master_table");
        c->setUserVersion(10);
    }
    touch(bare);
    EXPECT_EQ(texts(bare.file(), "SELECT identity_hash FROM room_master_table WHERE id = 42"),
              std::vector<std::string>{IDENTITY_HASH});
}

// Each case damages one table in a way that the upgrade from version 9 does not repair, so the
// comparison with the expected schema has to catch it and name that table.
TEST_F(AppDatabaseOpeningTest, ValidationNamesTheFirstTableThatDiffers) {
    struct Case {
        const char* name;
        std::vector<const char*> change;  // run on a version-9 file before it is opened
        const char* prefix;
    };
    // The three cases cover three kinds of difference: a column, an index and a primary key. The
    // last has all its columns, so comparing names and types alone would let it through.
    const std::vector<Case> cases{
        {"scan column missing",
         {"ALTER TABLE scanned_games DROP COLUMN barcode"},
         "scanned_games(com.halvex.cartavo.data.scannedgame.local.ScannedGameEntity).\n "
         "Expected:\n"},
        {"item index missing",
         {"DROP INDEX index_owned_items_scannedGameId"},
         "owned_items(com.halvex.cartavo.data.own.local.OwnedItemEntity).\n Expected:\n"},
        {"history without its key",
         {"DROP TABLE owned_value_history",
          "CREATE TABLE owned_value_history (ownedItemId INTEGER NOT NULL, day INTEGER NOT NULL, "
          "valueCents INTEGER NOT NULL, valuedAt INTEGER NOT NULL)"},
         "owned_value_history(com.halvex.cartavo.data.own.local.OwnedValueEntity).\n Expected:\n"},
    };
    for (const auto& c : cases) {
        TestAppDatabase fresh;
        {
            auto legacy = testing::createLegacyDatabase(fresh.file(), 9);
            for (const char* sql : c.change) legacy->execute(sql);
        }
        const auto before = testing::TempFolder::read(fresh.file());
        try {
            touch(fresh);
            ADD_FAILURE() << c.name << ": opened";
        } catch (const db::SchemaException& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with(c.prefix)) << c.name << ": " << message;
            // The message has to show both sides, so that a reader can see what differs and not
            // just which table it is in.
            EXPECT_NE(message.find("\n Found:\n"), std::string::npos) << message;
        }
        // The refused upgrade must leave nothing behind: neither its changes to the tables nor the
        // version number 10.
        EXPECT_EQ(testing::TempFolder::read(fresh.file()), before) << c.name;
        EXPECT_EQ(versionOf(fresh.file()), 9);
    }
}

TEST_F(AppDatabaseOpeningTest, LeftoverFullTextTriggersGoBeforeMigratingAndOthersStay) {
    {
        auto c = testing::createLegacyDatabase(db.file(), 9);
        // The triggers do nothing when fired. What matters is their names, which decide whether
        // they are dropped.
        const char* body = " AFTER UPDATE ON scanned_games BEGIN SELECT 1; END";
        c->execute(std::string("CREATE TRIGGER room_fts_content_sync_scans_AFTER_UPDATE") + body);
        // A name that would end the drop statement early if it went in unquoted.
        c->execute(std::string("CREATE TRIGGER \"room_fts_content_sync_x; DROP TABLE owned_items\"")
                   + body);
        // The capital R tells an exact match of the prefix from one that ignores case, as LIKE
        // does by default in SQLite. This trigger must stay.
        c->execute(std::string("CREATE TRIGGER Room_fts_content_sync_case") + body);
        c->execute(std::string("CREATE TRIGGER keep_me") + body);
    }
    touch(db);
    // The default order compares bytes, so the name with the capital R comes before keep_me.
    EXPECT_EQ(
        texts(db.file(), "SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name"),
        (std::vector<std::string>{"Room_fts_content_sync_case", "keep_me"}));
    EXPECT_TRUE(db->backupDao().ownedItems().empty());  // the table is still there
}

}  // namespace
}  // namespace cartavo::data
