#include "data/own/local/OwnedItemDao.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/db/DatabaseErrors.h"
#include "support/FlowRecorder.h"
#include "support/db/TestAppDatabase.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::data {
namespace {

using testing::FlowRecorder;

OwnedItemEntity item(std::string title, int64_t addedAt, std::optional<int64_t> scan = {}) {
    return {.title = std::move(title),
            .platform = "SNES",
            .condition = "LOOSE",
            .scannedGameId = scan,
            .addedAt = addedAt};
}

class OwnedItemDaoTest : public ::testing::Test {
protected:
    const OwnedItemDao& dao() { return db->ownedItemDao(); }
    std::vector<OwnedItemEntity> all() { return db->backupDao().ownedItems(); }
    std::vector<OwnedValueEntity> history() { return db->backupDao().valueHistory(); }

    util::VirtualTime time;
    testing::TestAppDatabase db;
};

TEST_F(OwnedItemDaoTest, InsertKeepsEveryFieldAndATakenIdFails) {
    const OwnedItemEntity full{.title = "Chrono Trigger",
                               .platform = "Super Famicom",
                               .platformKey = "snes",
                               .region = "NTSC-J",
                               .condition = "CIB",
                               .quantity = 3,
                               .pricePaidCents = 2500,
                               .notes = "box dented",
                               .scannedGameId = 7,
                               .photoFileName = "scan-1-1.jpg",
                               .igdbId = 1234,
                               .coverImageId = "co1abc",
                               .barcode = "4902370502",
                               .valueCents = 9000,
                               .valuedAt = 1000,
                               .addedAt = -5,
                               .valueCurrency = "JPY",
                               .pricePaidCurrency = "EUR"};
    const int64_t id = dao().insert(full);
    EXPECT_GT(id, 0);
    auto stored = full;
    stored.id = id;
    EXPECT_EQ(dao().getById(id), stored);
    try {
        dao().insert(stored);
        FAIL() << "a taken id was stored";
    } catch (const db::SqliteException& e) {
        EXPECT_TRUE(e.isConstraint()) << e.what();
    }
    EXPECT_EQ(all(), std::vector<OwnedItemEntity>{stored});
    EXPECT_EQ(dao().getById(404), std::nullopt);
}

TEST_F(OwnedItemDaoTest, FindSameIgnoresAsciiCaseOfTitleAndPlatformButNotOfCondition) {
    auto cib = item("Super Mario World", 1);
    cib.condition = "CIB";
    const int64_t id = dao().insert(cib);
    auto lower = item("other", 2);
    lower.condition = "cib";
    dao().insert(lower);

    struct Case {
        const char* title;
        const char* platform;
        const char* condition;
        std::optional<int64_t> found;
    };
    const std::vector<Case> cases{
        {"super mario world", "snes", "CIB", id},
        {"SUPER MARIO WORLD", "Snes", "CIB", id},
        {"Super Mario World", "SNES", "cib", std::nullopt},
        {"Super Mario World", "SNES", "LOOSE", std::nullopt},
        {"other", "SNES", "CIB", std::nullopt},  // its stored condition is "cib"
    };
    for (const auto& c : cases) {
        const auto found = dao().findSame(c.title, c.platform, c.condition);
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.found)
            << c.title << " " << c.condition;
    }
}

TEST_F(OwnedItemDaoTest, CountUsingPhotoCountsExactNames) {
    for (const char* photo : {"scan-1-1.jpg", "scan-1-1.jpg", "Scan-1-1.jpg"}) {
        auto e = item("x", 1);
        e.photoFileName = photo;
        dao().insert(e);
    }
    EXPECT_EQ(dao().countUsingPhoto("scan-1-1.jpg"), 2);
    EXPECT_EQ(dao().countUsingPhoto("nobody.jpg"), 0);
}

TEST_F(OwnedItemDaoTest, RecordValueNeedsTheItemAndKeepsOneRowPerDay) {
    const int64_t id = dao().insert(item("x", 1));
    dao().recordValue(404, 20000, 100, "USD", 1);
    EXPECT_TRUE(history().empty());
    dao().recordValue(id, 20000, 100, "USD", 1);
    dao().recordValue(id, 20000, 250, "EUR", 2);
    dao().recordValue(id, 20001, 300, "EUR", 3);
    EXPECT_EQ(history(), (std::vector<OwnedValueEntity>{{id, 20000, 250, 2, "EUR"},
                                                        {id, 20001, 300, 3, "EUR"}}));
    dao().deleteHistory(id);
    EXPECT_TRUE(history().empty());
}

TEST_F(OwnedItemDaoTest, WritesForAScanTouchOnlyTheItemsOfThatScan) {
    auto valued = item("Old name", 1, 7);
    valued.platformKey = "nes";
    valued.igdbId = 5;
    valued.coverImageId = "co5";
    valued.valueCents = 900;
    valued.valuedAt = 10;
    valued.valueCurrency = "GBP";
    const int64_t a = dao().insert(valued);
    const int64_t b = dao().insert(item("Second copy", 2, 7));
    const int64_t other = dao().insert(item("Other scan", 3, 8));
    const int64_t loose = dao().insert(item("No scan", 4));
    for (const int64_t id : {a, b, other, loose}) dao().recordValue(id, 1, 100, "USD", 1);
    const auto before = all();

    dao().renameForScan(7, "New name", "Famicom", std::nullopt, "NTSC-J");
    auto renamed = before;
    for (auto& e : renamed) {
        if (e.scannedGameId != 7) continue;
        e.title = "New name";
        e.platform = "Famicom";
        e.platformKey.reset();
        e.region = "NTSC-J";
        e.igdbId.reset();
        e.coverImageId.reset();
        e.valueCents.reset();
        e.valuedAt.reset();  // valueCurrency stays
    }
    EXPECT_EQ(all(), renamed);
    EXPECT_EQ(history().size(), 4u);

    dao().deleteHistoryForScan(7);
    EXPECT_EQ(history(), (std::vector<OwnedValueEntity>{{other, 1, 100, 1, "USD"},
                                                        {loose, 1, 100, 1, "USD"}}));

    dao().unlinkScan(7);
    EXPECT_EQ(all().size(), 4u);
    EXPECT_EQ(dao().getById(a)->scannedGameId, std::nullopt);
    EXPECT_EQ(dao().getById(b)->scannedGameId, std::nullopt);
    EXPECT_EQ(dao().getById(other)->scannedGameId, 8);
}

TEST_F(OwnedItemDaoTest, UpdatesRewriteTheirColumnsAndMissRowsQuietly) {
    const int64_t id = dao().insert(item("x", 1));
    auto changed = *dao().getById(id);
    changed.title = "y";
    changed.quantity = 4;
    changed.notes = "n";
    changed.pricePaidCents = 1500;
    changed.pricePaidCurrency = "CAD";
    dao().update(changed);
    dao().linkScan(id, 12);
    changed.scannedGameId = 12;
    dao().updateCatalog(id, 77, "co77");
    changed.igdbId = 77;
    changed.coverImageId = "co77";
    dao().updateValue(id, 4200, "AUD", 99);
    changed.valueCents = 4200;
    changed.valueCurrency = "AUD";
    changed.valuedAt = 99;
    EXPECT_EQ(dao().getById(id), changed);
    dao().updateCatalog(id, std::nullopt, std::nullopt);
    changed.igdbId.reset();
    changed.coverImageId.reset();
    EXPECT_EQ(dao().getById(id), changed);

    auto ghost = changed;
    ghost.id = 404;
    dao().update(ghost);
    dao().linkScan(404, 1);
    dao().updateValue(404, 1, "USD", 1);
    dao().remove(404);
    EXPECT_EQ(all(), std::vector<OwnedItemEntity>{changed});
    dao().remove(id);
    EXPECT_TRUE(all().empty());
}

TEST_F(OwnedItemDaoTest, StreamsKeepTheirOrderAndFollowTheTablesTheyRead) {
    FlowRecorder<std::vector<OwnedItemEntity>> newestFirst(dao().observeAll());
    FlowRecorder<std::vector<OwnedItemEntity>> ofScan(dao().observeByScan(7));
    FlowRecorder<std::vector<OwnedValueEntity>> allHistory(dao().observeHistory());
    FlowRecorder<std::vector<OwnedValueEntity>> historyOfScan(dao().observeHistoryForScan(7));
    time.runUntilIdle();

    const int64_t early = dao().insert(item("early", 100, 7));
    const int64_t late = dao().insert(item("late", 200, 7));
    const int64_t free = dao().insert(item("free", 150));
    dao().recordValue(free, 2, 1, "USD", 1);
    dao().recordValue(late, 1, 1, "USD", 1);
    dao().recordValue(early, 3, 1, "USD", 1);
    time.runUntilIdle();

    auto titles = [](const std::vector<OwnedItemEntity>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.title);
        return out;
    };
    auto keys = [](const std::vector<OwnedValueEntity>& rows) {
        std::vector<std::pair<int64_t, int64_t>> out;
        for (const auto& r : rows) out.emplace_back(r.ownedItemId, r.day);
        return out;
    };
    EXPECT_EQ(titles(newestFirst.last()), (std::vector<std::string>{"late", "free", "early"}));
    EXPECT_EQ(titles(ofScan.last()), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(keys(allHistory.last()),
              (std::vector<std::pair<int64_t, int64_t>>{{early, 3}, {late, 1}, {free, 2}}));
    EXPECT_EQ(keys(historyOfScan.last()),
              (std::vector<std::pair<int64_t, int64_t>>{{early, 3}, {late, 1}}));

    // Linking and unlinking change the history of a scan without touching the history table.
    const size_t historyEmissions = allHistory.size();
    dao().linkScan(free, 7);
    time.runUntilIdle();
    EXPECT_EQ(keys(historyOfScan.last()),
              (std::vector<std::pair<int64_t, int64_t>>{{early, 3}, {late, 1}, {free, 2}}));
    dao().unlinkScan(7);
    time.runUntilIdle();
    EXPECT_TRUE(historyOfScan.last().empty());
    EXPECT_EQ(allHistory.size(), historyEmissions);
}

}  // namespace
}  // namespace cartavo::data
