#include "data/scannedgame/ScannedGameRepositoryImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "data/db/DatabaseErrors.h"
#include "support/db/RealCollectionStores.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"
#include "util/json/JsonException.h"
#include "util/time/Clock.h"

namespace cartavo::data {
namespace {

using domain::ItemCondition;
using domain::RecognizedGame;

const std::vector<uint8_t> PHOTO{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};

// The photo folder, with a write that can fail or cancel the calling task after writing.
class ScriptedFiles final : public ImageFileStore {
public:
    std::optional<std::string> write(std::string_view fileName,
                                     const std::vector<uint8_t>& bytes) override {
        if (failWrites) return std::nullopt;
        auto written = target->write(fileName, bytes);
        if (afterWrite) afterWrite();
        return written;
    }
    std::optional<std::vector<uint8_t>> read(std::string_view fileName) override {
        return target->read(fileName);
    }
    bool remove(std::string_view fileName) override { return target->remove(fileName); }
    std::optional<std::string> uriFor(std::string_view fileName) const override {
        return target->uriFor(fileName);
    }

    ImageFileStore* target = nullptr;
    bool failWrites = false;
    std::function<void()> afterWrite;
};

class ScannedGameRepositoryImplTest : public ::testing::Test {
protected:
    ScannedGameRepositoryImplTest() { files.target = &stores.photoFolder(); }

    const ScannedGameDao& dao() { return stores.database()->scannedGameDao(); }
    int64_t save(const std::vector<RecognizedGame>& alternatives = {},
                 const std::optional<std::vector<uint8_t>>& photo = std::nullopt) {
        return scans.save({.title = "Zelda", .platform = "NES"}, photo, alternatives, std::nullopt,
                          std::nullopt, false);
    }

    util::ManualClock clock{util::Instant::fromEpochMilliseconds(1741291200123)};
    util::FixedTimeZoneProvider zones{util::TimeZone::utc()};
    ScriptedFiles files;
    testing::RealCollectionStores stores{clock, zones,
                                         [](std::string_view) { return std::nullopt; }, &files};
    domain::ScannedGameRepository& scans = stores.scans();
};

TEST_F(ScannedGameRepositoryImplTest, AlternativesAreStoredAsCompactJsonOrNull) {
    EXPECT_EQ(dao().getById(save())->alternativesJson, std::nullopt);
    EXPECT_EQ(dao().getById(save({{.title = "Zelda II", .platform = "NES"}}))->alternativesJson,
              R"([{"title":"Zelda II","platform":"NES"}])");
}

TEST_F(ScannedGameRepositoryImplTest, APhotoIsStoredUnderANewNameOfItsTime) {
    const auto row = dao().getById(save({}, PHOTO)).value();
    ASSERT_TRUE(row.imageUri);
    EXPECT_TRUE(row.imageUri->starts_with("scan-1741291200123-")) << *row.imageUri;
    EXPECT_TRUE(row.imageUri->ends_with(".jpg")) << *row.imageUri;
    EXPECT_EQ(stores.photoFolder().read(*row.imageUri), PHOTO);
    EXPECT_EQ(scans.getById(row.id)->imageUri, stores.photoFolder().uriFor(*row.imageUri));
}

TEST_F(ScannedGameRepositoryImplTest, APhotoThatCannotBeWrittenLeavesTheScanWithoutOne) {
    files.failWrites = true;
    const int64_t id = save({}, PHOTO);
    EXPECT_EQ(dao().getById(id)->imageUri, std::nullopt);
    EXPECT_EQ(scans.photoBytes(id), std::nullopt);
}

TEST_F(ScannedGameRepositoryImplTest, ASaveThatFailsLeavesNoPhotoBehind) {
    // Alternatives that cannot be stored fail before the photo is written.
    EXPECT_THROW(save({{.title = "X", .platform = "NES", .confidence = NAN}}, PHOTO),
                 util::JsonException);
    EXPECT_EQ(stores.photoFiles(), 0U);

    // Cancelled once the photo is written: the insert does not run, the photo goes again.
    std::stop_source cancel;
    files.afterWrite = [&] {
        cancel.request_stop();
    };
    {
        const util::StopTokenScope task(cancel.get_token());
        EXPECT_THROW(save({}, PHOTO), util::Cancelled);
    }
    files.afterWrite = nullptr;
    EXPECT_EQ(stores.photoFiles(), 0U);

    stores.database().failEvery("INSERT", "scanned_games");
    EXPECT_THROW(save({}, PHOTO), db::SqliteException);
    EXPECT_EQ(stores.photoFiles(), 0U);
    EXPECT_TRUE(scans.observeAll().first().empty());
}

// A write that fails part-way through a correction or a deletion undoes the scan's part too.
TEST_F(ScannedGameRepositoryImplTest, AFailingStepLeavesTheScanAndItsItemsAsTheyWere) {
    struct Case {
        const char* name;
        const char* operation;
        const char* table;
        std::function<void(domain::ScannedGameRepository&, int64_t scan)> act;
    };
    const Case cases[] = {
        {"a correction, at the renaming of the items", "UPDATE", "owned_items",
         [](domain::ScannedGameRepository& s, int64_t scan) {
             s.update(scan, {.title = "Zelda II", .platform = "NES"}, {});
         }},
        {"a deletion, at the scan after the items were unlinked", "DELETE", "scanned_games",
         [](domain::ScannedGameRepository& s, int64_t scan) {
             s.remove(scan);
         }},
    };
    for (const Case& c : cases) {
        testing::RealCollectionStores fresh{clock, zones, [](std::string_view) {
                                                return std::nullopt;
                                            }};
        const int64_t scan = fresh.scans().save({.title = "Zelda", .platform = "NES"}, PHOTO, {},
                                                ItemCondition::CIB, std::nullopt, false);
        fresh.scans().savePriceSnapshot(scan, {.cents = 999, .currency = "USD"});
        (void)fresh.owned().addFromScan(scan, domain::OwnedCopy{}, 1500, 7, "co7", "USD");
        const BackupDao& backup = fresh.database()->backupDao();
        const auto scansBefore = backup.scans();
        const auto itemsBefore = backup.ownedItems();
        const auto historyBefore = backup.valueHistory();

        fresh.database().failEvery(c.operation, c.table);
        EXPECT_THROW(c.act(fresh.scans(), scan), db::SqliteException) << c.name;

        EXPECT_EQ(backup.scans(), scansBefore) << c.name;
        EXPECT_EQ(backup.ownedItems(), itemsBefore) << c.name;
        EXPECT_EQ(backup.valueHistory(), historyBefore) << c.name;
        EXPECT_EQ(fresh.photoFiles(), 1U) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::data
