#include "data/backup/DatabaseBackupTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackupDevice.h"
#include "data/backup/BackupRows.h"
#include "data/db/Connection.h"
#include "data/db/DatabaseErrors.h"
#include "data/db/Statement.h"
#include "support/db/TestAppDatabase.h"

namespace cartavo::data {
namespace {

using backuptest::sampleRows;

// Passing {} gives a row without a photo, while "" gives one whose photo name is empty; the cases
// below rely on that difference.
ScannedGameEntity scanWith(std::optional<std::string> photo) {
    return {.id = 1, .title = "A", .platform = "NES", .imageUri = std::move(photo)};
}

OwnedItemEntity itemWith(std::optional<std::string> photo) {
    return {.id = 1,
            .title = "A",
            .platform = "NES",
            .condition = "LOOSE",
            .photoFileName = std::move(photo)};
}

TEST(BackupRowsTest, PhotoNamesAreTheRowsNamesOnceEachScansFirst) {
    struct Case {
        const char* name;
        BackupRows rows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no rows", {}, {}},
        {"no photos anywhere", {.scans = {scanWith({})}, .owned = {itemWith({})}}, {}},
        {"a scan and its item share one",
         {.scans = {scanWith("a.jpg")}, .owned = {itemWith("a.jpg")}},
         {"a.jpg"}},
        {"in first occurrence, scans before items",
         {.scans = {scanWith("z.jpg"), scanWith({}), scanWith("b.jpg"), scanWith("z.jpg")},
          .owned = {itemWith("a.jpg"), itemWith("b.jpg")}},
         {"z.jpg", "b.jpg", "a.jpg"}},
        // Only none is skipped: names are not checked here, nor compared without case.
        {"empty, blank and odd names are names",
         {.scans = {scanWith(""), scanWith(" ")},
          .owned = {itemWith("../A.JPG"), itemWith("a.jpg")}},
         {"", " ", "../A.JPG", "a.jpg"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rows.photoFileNames(), c.expected) << c.name;
}

class DatabaseBackupTablesTest : public ::testing::Test {
protected:
    // The connection's PRAGMA synchronous: 1 is NORMAL, 2 FULL.
    [[nodiscard]] int32_t synchronous() const {
        return db->database().read([](db::Connection& c) {
            db::Statement statement = c.prepare("PRAGMA synchronous", {});
            // No result row gives -1, which matches no level the tests expect.
            return statement.step() ? statement.getInt(0) : -1;
        });
    }

    // Declared before tables, which is built from it: members initialise in declaration order and
    // are destroyed in reverse.
    testing::TestAppDatabase db;
    DatabaseBackupTables tables{*db};
};

TEST_F(DatabaseBackupTablesTest, WhatReplaceStoresReadGivesBackInKeyOrder) {
    EXPECT_EQ(tables.read(), BackupRows{});

    BackupRows rows = sampleRows();
    BackupRows shuffled = rows;
    // Swapping first and last makes the order handed in differ from the key order, so equality
    // with the untouched rows shows that the keys decide the order read back.
    std::swap(shuffled.scans.front(), shuffled.scans.back());
    std::swap(shuffled.valueHistory.front(), shuffled.valueHistory.back());
    tables.replace(shuffled);
    EXPECT_EQ(tables.read(), rows);

    tables.replace({});
    EXPECT_EQ(tables.read(), BackupRows{});
    // Ids count on past every id the tables held, restored ones included.
    EXPECT_EQ(db->scannedGameDao().insert({.title = "New", .platform = "NES"}), 10);
}

TEST_F(DatabaseBackupTablesTest, AFailingReplaceLeavesEveryTableAsItWas) {
    tables.replace(sampleRows());
    // The last insert fails, after the deletes and every other insert have run.
    BackupRows repeated = sampleRows();
    repeated.valueHistory.push_back(repeated.valueHistory.front());
    EXPECT_THROW(tables.replace(repeated), db::SqliteException);
    EXPECT_EQ(tables.read(), sampleRows());
}

TEST_F(DatabaseBackupTablesTest, AfterAReplaceOtherCommitsAgainSkipTheWaitForTheDisk) {
    // Without this starting level the later checks would prove nothing, hence the ASSERT. Both a
    // normal return and an exception must leave it at 1.
    ASSERT_EQ(synchronous(), 1);
    tables.replace(sampleRows());
    EXPECT_EQ(synchronous(), 1) << "after a replace";
    BackupRows repeated = sampleRows();
    repeated.scans.push_back(repeated.scans.front());
    EXPECT_THROW(tables.replace(repeated), db::SqliteException);
    EXPECT_EQ(synchronous(), 1) << "after a failed replace";
}

}  // namespace
}  // namespace cartavo::data
