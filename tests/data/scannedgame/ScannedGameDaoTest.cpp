#include "data/scannedgame/local/ScannedGameDao.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/db/Database.h"
#include "data/db/DatabaseErrors.h"
#include "support/FlowRecorder.h"
#include "support/db/TestAppDatabase.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::data {
namespace {

using testing::FlowRecorder;

ScannedGameEntity scan(std::string title, int64_t scannedAt) {
    return {
        .title = std::move(title), .platform = "SNES", .confidence = 0.9f, .scannedAt = scannedAt};
}

// Every field set, none to its default.
ScannedGameEntity fullScan() {
    return {.title = "Chrono Trigger",
            .platform = "SNES",
            .region = "NTSC-U",
            .releaseYear = 1995,
            .confidence = 0.3f,  // no exact double
            .imageUri = "scan-1-1.jpg",
            .scannedAt = -1,
            .priceSnapshotCents = 1999,
            .priceSnapshotCondition = "CIB",
            .pricedAt = 1500,
            .alternativesJson = R"([{"title":"A","platform":"B"}])",
            .detectedCondition = "LOOSE",
            .barcode = "0123",
            .verifiedByUser = true,
            .priceSnapshotCurrency = "EUR"};
}

class ScannedGameDaoTest : public ::testing::Test {
protected:
    const ScannedGameDao& dao() { return db->scannedGameDao(); }
    void addOwnedItemLinkedTo(int64_t scanId) {
        db->ownedItemDao().insert(
            {.title = "x", .platform = "y", .condition = "LOOSE", .scannedGameId = scanId});
    }

    util::VirtualTime time;
    testing::TestAppDatabase db;
};

TEST_F(ScannedGameDaoTest, InsertKeepsEveryFieldAndNeverGivesAnIdOutTwice) {
    const ScannedGameEntity full = fullScan();
    const int64_t first = dao().insert(full);
    EXPECT_EQ(first, 1);
    auto stored = full;
    stored.id = first;
    EXPECT_EQ(dao().getById(first), stored);

    const int64_t second = dao().insert(scan("Second", 2));
    dao().remove(second);
    // AUTOINCREMENT: the freed id of the newest row is not given out again.
    EXPECT_EQ(dao().insert(scan("Third", 3)), second + 1);

    auto clash = scan("Clash", 4);
    clash.id = first;
    try {
        dao().insert(clash);
        FAIL() << "a taken id was stored";
    } catch (const db::SqliteException& e) {
        EXPECT_TRUE(e.isConstraint()) << e.what();
    }
    EXPECT_EQ(dao().getById(first), stored) << "ABORT replaces nothing";
    EXPECT_EQ(dao().getById(404), std::nullopt);

    auto chosen = scan("Chosen", 5);
    chosen.id = 50;
    EXPECT_EQ(dao().insert(chosen), 50);
}

TEST_F(ScannedGameDaoTest, TheListIsNewestFirstAndFollowsEveryCommittedWrite) {
    FlowRecorder<std::vector<ScannedGameEntity>> list(dao().observeAll());
    time.runUntilIdle();
    EXPECT_EQ(list.values(), (std::vector<std::vector<ScannedGameEntity>>{{}}));

    const int64_t older = dao().insert(scan("Older", 100));
    time.runUntilIdle();
    const int64_t newer = dao().insert(scan("Newer", 200));
    time.runUntilIdle();
    dao().updateScannedAt(older, 300);
    time.runUntilIdle();
    dao().remove(newer);
    time.runUntilIdle();

    std::vector<std::vector<std::string>> titles;
    for (const auto& rows : list.values()) {
        titles.emplace_back();
        for (const auto& row : rows) titles.back().push_back(row.title);
    }
    EXPECT_EQ(titles, (std::vector<std::vector<std::string>>{
                          {}, {"Older"}, {"Newer", "Older"}, {"Older", "Newer"}, {"Older"}}));
}

// The list is put in order after reading, so its order must stay SQLite's own for rows whose
// ids and times disagree: times shuffled, repeated (the higher id first) and before 1970.
TEST_F(ScannedGameDaoTest, TheListKeepsSqlitesNewestFirstOrderForShuffledAndEqualTimes) {
    constexpr int ROWS = 97;
    for (int i = 0; i < ROWS; ++i) {
        auto row = scan("Scan " + std::to_string(i), static_cast<int64_t>((i * 37) % 23) - 11);
        row.id = ((i * 53) % ROWS) + 1;  // ids in no order of insertion or time
        dao().insert(row);
    }
    const auto expected = db->database().read([](db::Connection& c) {
        std::vector<int64_t> ids;
        auto q = c.prepare("SELECT id FROM scanned_games ORDER BY scannedAt DESC, id DESC");
        while (q.step()) ids.push_back(q.getLong(0));
        return ids;
    });
    ASSERT_EQ(expected.size(), static_cast<size_t>(ROWS));

    const auto list = dao().observeAll().first();
    std::vector<int64_t> ids;
    for (const auto& row : list) {
        ids.push_back(row.id);
        EXPECT_EQ(dao().getById(row.id), row) << "a row kept its own fields";
    }
    EXPECT_EQ(ids, expected);
}

TEST_F(ScannedGameDaoTest, FindWithoutPhotoMatchesTitleAndPlatformInAnyAsciiCase) {
    auto add = [&](std::string title, std::optional<std::string> region, int64_t at,
                   std::optional<std::string> photo = std::nullopt) {
        auto e = scan(std::move(title), at);
        e.region = std::move(region);
        e.imageUri = std::move(photo);
        return dao().insert(e);
    };
    const int64_t noRegion = add("Super Mario World", std::nullopt, 100);
    const int64_t emptyRegion = add("Super Mario World", "", 200);
    const int64_t owned = add("Super Mario World", std::nullopt, 300);
    addOwnedItemLinkedTo(owned);
    add("Super Mario World", std::nullopt, 400, "scan-4-1.jpg");  // has a photo
    const int64_t pal = add("Super Mario World", "PAL", 150);
    const int64_t accented = add("Pokémon Snap", std::nullopt, 100);

    struct Case {
        const char* name;
        std::string title;
        std::string platform;
        std::optional<std::string> region;
        std::optional<int64_t> found;
    };
    const std::vector<Case> cases{
        {"newest photo-less unowned, NULL and empty region alike", "super mario world", "snes",
         std::nullopt, emptyRegion},
        {"an empty region equals none", "SUPER MARIO WORLD", "Snes", "", emptyRegion},
        {"a given region does not match NULL", "Super Mario World", "SNES", "pal", pal},
        {"another region", "Super Mario World", "SNES", "Japan", std::nullopt},
        {"non-ASCII letters compare exactly", "POKéMON SNAP", "snes", std::nullopt, accented},
        {"non-ASCII letters in other case", "POKÉMON SNAP", "snes", std::nullopt, std::nullopt},
        {"other platform", "Super Mario World", "NES", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dao().findWithoutPhoto(c.title, c.platform, c.region), c.found) << c.name;
    }
    dao().remove(emptyRegion);
    EXPECT_EQ(dao().findWithoutPhoto("Super Mario World", "SNES", std::nullopt), noRegion);
}

TEST_F(ScannedGameDaoTest, CountUsingPhotoComparesTheNameExactly) {
    for (const char* photo : {"scan-1-1.jpg", "scan-1-1.jpg", "SCAN-1-1.jpg"}) {
        auto e = scan("x", 1);
        e.imageUri = photo;
        dao().insert(e);
    }
    EXPECT_EQ(dao().countUsingPhoto("scan-1-1.jpg"), 2);
    EXPECT_EQ(dao().countUsingPhoto("SCAN-1-1.jpg"), 1);
    EXPECT_EQ(dao().countUsingPhoto("scan-9-9.jpg"), 0);
}

TEST_F(ScannedGameDaoTest, UpdatesChangeOnlyTheirColumns) {
    auto e = scan("Wrong", 100);
    e.imageUri = "scan-1-1.jpg";
    e.detectedCondition = "CIB";
    e.barcode = "0123";
    const int64_t id = dao().insert(e);
    dao().updatePriceSnapshot(id, 1999, "CIB", "GBP", 500);
    auto expected = e;
    expected.id = id;
    expected.priceSnapshotCents = 1999;
    expected.priceSnapshotCondition = "CIB";
    expected.priceSnapshotCurrency = "GBP";
    expected.pricedAt = 500;
    EXPECT_EQ(dao().getById(id), expected);

    dao().updateGame(id, "Right", "Super Famicom", "NTSC-J", 1994, 1.0f,
                     R"([{"title":"A","platform":"B"}])");
    expected.title = "Right";
    expected.platform = "Super Famicom";
    expected.region = "NTSC-J";
    expected.releaseYear = 1994;
    expected.confidence = 1.0f;
    expected.alternativesJson = R"([{"title":"A","platform":"B"}])";
    // The snapshot goes but keeps its currency; the photo, time, condition and barcode stay.
    expected.priceSnapshotCents.reset();
    expected.priceSnapshotCondition.reset();
    expected.pricedAt.reset();
    expected.verifiedByUser = true;
    EXPECT_EQ(dao().getById(id), expected);

    dao().updateGame(404, "Nobody", "x", std::nullopt, std::nullopt, 0.0f, std::nullopt);
    dao().updateScannedAt(404, 1);
    dao().remove(404);
    EXPECT_EQ(db->backupDao().scans(), std::vector<ScannedGameEntity>{expected});
}

TEST(ScannedGameEntityTest, ToDomainNeedsAKnownConditionForASnapshot) {
    ScannedGameEntity base = fullScan();
    base.id = 7;
    const PhotoLink link = [](const std::optional<std::string>& name) {
        return name ? std::optional<std::string>("file:///photos/" + *name) : std::nullopt;
    };
    const domain::ScannedGame game = toDomain(base, link);
    EXPECT_EQ(game,
              (domain::ScannedGame{
                  .id = 7,
                  .recognizedGame = {.title = "Chrono Trigger",
                                     .platform = "SNES",
                                     .region = "NTSC-U",
                                     .releaseYear = 1995,
                                     .confidence = 0.3f},
                  .imageUri = "file:///photos/scan-1-1.jpg",
                  // Before 1970 the time falls on the earlier second.
                  .scannedAt = util::Instant::fromEpochSeconds(-1, 999'000'000),
                  .priceSnapshot =
                      domain::PriceSnapshot{.cents = 1999,
                                            .condition = domain::ItemCondition::CIB,
                                            .pricedAt = util::Instant::fromEpochMilliseconds(1500),
                                            .currency = "EUR"},
                  .alternatives = {{.title = "A", .platform = "B"}},
                  .detectedCondition = domain::ItemCondition::LOOSE,
                  .barcode = "0123",
                  .verifiedByUser = true}));

    struct Case {
        const char* name;
        void (*change)(ScannedGameEntity&);
    };
    const std::vector<Case> noSnapshot{
        {"condition in other case",
         [](ScannedGameEntity& e) {
             e.priceSnapshotCondition = "cib";
         }},
        {"no condition",
         [](ScannedGameEntity& e) {
             e.priceSnapshotCondition.reset();
         }},
        {"no cents",
         [](ScannedGameEntity& e) {
             e.priceSnapshotCents.reset();
         }},
        {"no time",
         [](ScannedGameEntity& e) {
             e.pricedAt.reset();
         }},
    };
    for (const auto& c : noSnapshot) {
        auto e = base;
        c.change(e);
        EXPECT_EQ(toDomain(e, link).priceSnapshot, std::nullopt) << c.name;
    }
    auto unknown = base;
    unknown.detectedCondition = "Mint";
    unknown.imageUri.reset();
    unknown.alternativesJson = "[]";
    const auto bare = toDomain(unknown, link);
    EXPECT_EQ(bare.detectedCondition, std::nullopt);
    EXPECT_EQ(bare.imageUri, std::nullopt);
    EXPECT_TRUE(bare.alternatives.empty());
}

}  // namespace
}  // namespace cartavo::data
