#include "data/backup/local/BackupDao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/db/DatabaseErrors.h"
#include "support/FlowRecorder.h"
#include "support/db/TestAppDatabase.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::data {
namespace {

using testing::FlowRecorder;

struct Tables {
    std::vector<ScannedGameEntity> scans;
    std::vector<OwnedItemEntity> items;
    std::vector<OwnedValueEntity> history;
    bool operator==(const Tables&) const = default;
};

ScannedGameEntity scan(int64_t id, int64_t scannedAt) {
    return {.id = id,
            .title = "Scan " + std::to_string(id),
            .platform = "NES",
            .confidence = 0.5f,
            .scannedAt = scannedAt};
}

OwnedItemEntity item(int64_t id, std::optional<int64_t> scanId = {}) {
    return {.id = id,
            .title = "Item " + std::to_string(id),
            .platform = "NES",
            .condition = "CIB",
            .scannedGameId = scanId,
            .addedAt = id * 10};
}

class BackupDaoTest : public ::testing::Test {
protected:
    const BackupDao& dao() { return db->backupDao(); }

    Tables read() {
        return db->readTransaction([&] {
            Tables t;
            t.scans = dao().scans();
            t.items = dao().ownedItems();
            t.history = dao().valueHistory();
            return t;
        });
    }

    // As the restore does it: every table emptied and filled again in one transaction.
    void restore(const Tables& t) {
        db->writeTransaction([&] {
            dao().deleteValueHistory();
            dao().deleteOwnedItems();
            dao().deleteScans();
            dao().insertScans(t.scans);
            dao().insertOwnedItems(t.items);
            dao().insertValueHistory(t.history);
        });
    }

    util::VirtualTime time;
    testing::TestAppDatabase db;
};

TEST_F(BackupDaoTest, ReadsWholeTablesInKeyOrder) {
    EXPECT_EQ(read(), Tables{});
    dao().insertScans({scan(9, 100), scan(2, 300), scan(5, 200)});
    dao().insertOwnedItems({item(4), item(1, 2)});
    // A history row of an item nobody has is kept: there are no foreign keys.
    dao().insertValueHistory(
        {{4, 11, 1, 1, "USD"}, {1, 12, 2, 2, "EUR"}, {4, 10, 3, 3, "USD"}, {99, 1, 4, 4, "USD"}});
    const Tables t = read();
    EXPECT_EQ(t.scans, (std::vector<ScannedGameEntity>{scan(2, 300), scan(5, 200), scan(9, 100)}));
    EXPECT_EQ(t.items, (std::vector<OwnedItemEntity>{item(1, 2), item(4)}));
    EXPECT_EQ(t.history, (std::vector<OwnedValueEntity>{{1, 12, 2, 2, "EUR"},
                                                        {4, 10, 3, 3, "USD"},
                                                        {4, 11, 1, 1, "USD"},
                                                        {99, 1, 4, 4, "USD"}}));
}

TEST_F(BackupDaoTest, ARestoreKeepsItsIdsAndNewIdsStayAboveEveryIdEverHeld) {
    dao().insertScans({scan(30, 1)});
    dao().insertOwnedItems({item(40)});
    const Tables archive{.scans = {scan(5, 1), scan(9, 2), scan(12, 3)},
                         .items = {item(3, 9), item(0)},  // id 0 gets a new one
                         .history = {{3, 1, 100, 1, "USD"}}};
    restore(archive);
    const Tables t = read();
    EXPECT_EQ(t.scans, archive.scans);
    ASSERT_EQ(t.items.size(), 2u);
    EXPECT_EQ(t.items[0], item(3, 9));
    EXPECT_EQ(t.items[1].id, 41);
    EXPECT_EQ(t.history, archive.history);
    EXPECT_EQ(db->scannedGameDao().insert(scan(0, 4)), 31);
}

TEST_F(BackupDaoTest, ARestoreWithADuplicateKeyLeavesEveryTableAsItWas) {
    restore({.scans = {scan(1, 1), scan(2, 2)},
             .items = {item(1, 1)},
             .history = {{1, 5, 100, 1, "USD"}}});
    const Tables before = read();
    const std::vector<std::pair<const char*, Tables>> broken{
        {"scan id twice", {.scans = {scan(7, 1), scan(7, 2)}}},
        {"item id twice", {.scans = {scan(7, 1)}, .items = {item(3), item(3)}}},
        {"history day twice",
         {.items = {item(3)}, .history = {{3, 1, 1, 1, "USD"}, {3, 1, 2, 2, "USD"}}}},
    };
    for (const auto& [name, archive] : broken) {
        try {
            restore(archive);
            ADD_FAILURE() << name << ": stored";
        } catch (const db::SqliteException& e) {
            EXPECT_TRUE(e.isConstraint()) << name << ": " << e.what();
        }
        EXPECT_EQ(read(), before) << name;
    }
}

TEST_F(BackupDaoTest, TheScanListEmitsOnceForEachRestore) {
    FlowRecorder<std::vector<ScannedGameEntity>> list(db->scannedGameDao().observeAll());
    time.runUntilIdle();
    ASSERT_EQ(list.size(), 1u);

    restore({.scans = {scan(1, 1), scan(2, 2)}, .items = {item(1, 1)}});  // into empty tables
    time.runUntilIdle();
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.last(), (std::vector<ScannedGameEntity>{scan(2, 2), scan(1, 1)}));

    restore({.scans = {scan(5, 5)}, .history = {{1, 1, 1, 1, "USD"}}});  // replacing everything
    time.runUntilIdle();
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.last(), (std::vector<ScannedGameEntity>{scan(5, 5)}));

    EXPECT_THROW(restore({.scans = {scan(6, 6), scan(6, 7)}}), db::SqliteException);
    time.runUntilIdle();
    EXPECT_EQ(list.size(), 3u) << "a rolled-back restore wakes no stream";
}

}  // namespace
}  // namespace cartavo::data
