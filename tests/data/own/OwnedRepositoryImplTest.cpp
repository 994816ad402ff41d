#include "data/own/OwnedRepositoryImpl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/db/DatabaseErrors.h"
#include "support/db/RealCollectionStores.h"
#include "util/time/Clock.h"

namespace cartavo::data {
namespace {

using domain::ItemCondition;
using domain::OwnedCopy;

std::optional<std::string> keyOf(std::string_view platform) {
    if (platform == "Super Famicom") return "snes";
    return std::nullopt;
}

class OwnedRepositoryImplTest : public ::testing::Test {
protected:
    const OwnedItemDao& dao() { return stores.database()->ownedItemDao(); }
    std::vector<OwnedItemEntity> items() { return stores.database()->backupDao().ownedItems(); }
    std::vector<OwnedValueEntity> history() {
        return stores.database()->backupDao().valueHistory();
    }

    util::ManualClock clock{util::Instant::fromEpochMilliseconds(1741291200000)};
    util::FixedTimeZoneProvider zones{util::TimeZone::utc()};
    testing::RealCollectionStores stores{clock, zones, keyOf};
    domain::OwnedRepository& owned = stores.owned();
    domain::ScannedGameRepository& scans = stores.scans();
};

TEST_F(OwnedRepositoryImplTest, RowsReadWithTheKeyOfTheirPlatformAndAKnownCondition) {
    struct Case {
        const char* name;
        OwnedItemEntity row;
        ItemCondition condition;
        std::optional<std::string> platformKey;
    };
    const Case cases[] = {
        {"a condition that names no entry reads as LOOSE",
         {.title = "A", .platform = "Atari Lynx", .condition = "cib"},
         ItemCondition::LOOSE,
         std::nullopt},
        {"a known platform name gives its key though none is stored",
         {.title = "B", .platform = "Super Famicom", .condition = "NEW"},
         ItemCondition::NEW,
         "snes"},
        {"an unknown platform name keeps the stored key",
         {.title = "C", .platform = "Atari Lynx", .platformKey = "lynx", .condition = "CIB"},
         ItemCondition::CIB,
         "lynx"},
    };
    for (const Case& c : cases) {
        const auto item = owned.getById(dao().insert(c.row)).value();
        EXPECT_EQ(item.condition, c.condition) << c.name;
        EXPECT_EQ(item.platformKey, c.platformKey) << c.name;
    }

    const auto withPhoto = owned
                               .getById(dao().insert({.title = "D",
                                                      .platform = "NES",
                                                      .condition = "LOOSE",
                                                      .photoFileName = "scan-1-2.jpg",
                                                      .valuedAt = 1741291200123,
                                                      .addedAt = -1}))
                               .value();
    EXPECT_EQ(withPhoto.photoUri, stores.photoFolder().uriFor("scan-1-2.jpg"));
    EXPECT_EQ(withPhoto.valuedAt, util::Instant::fromEpochMilliseconds(1741291200123));
    EXPECT_EQ(withPhoto.addedAt, util::Instant::fromEpochMilliseconds(-1));
    EXPECT_EQ(owned.getById(404), std::nullopt);
}

// Each case breaks one write of an operation of several steps: every step before it is undone.
TEST_F(OwnedRepositoryImplTest, AStepThatFailsLeavesEveryRowAndThePhotoAsTheyWere) {
    using Act = std::function<void(testing::RealCollectionStores&, int64_t loose, int64_t boxed)>;
    const auto changeCondition = [](domain::OwnedRepository& repository, int64_t id,
                                    ItemCondition condition) {
        auto edited = repository.getById(id).value();
        edited.condition = condition;
        repository.update(edited);
    };
    struct Case {
        const char* name;
        const char* operation;  // the write that fails
        const char* table;
        Act act;
        Act prepare;
    };
    const Case cases[] = {
        {"merging into the other condition, at the delete of the edited item", "DELETE",
         "owned_items",
         [&](testing::RealCollectionStores& s, int64_t loose, int64_t) {
             changeCondition(s.owned(), loose, ItemCondition::CIB);
         }},
        {"moving to a condition not held, at the item after its history went", "UPDATE",
         "owned_items",
         [&](testing::RealCollectionStores& s, int64_t, int64_t boxed) {
             changeCondition(s.owned(), boxed, ItemCondition::NEW);
         }},
        {"removing the last user of a photo, at its delete after its history went", "DELETE",
         "owned_items",
         [](testing::RealCollectionStores& s, int64_t loose, int64_t) { s.owned().remove(loose); },
         [](testing::RealCollectionStores& s, int64_t loose, int64_t boxed) {
             s.scans().remove(s.owned().getById(loose)->scannedGameId.value());
             s.owned().remove(boxed);
         }},
        {"a copy joining an item with a value, at the value point", "INSERT", "owned_value_history",
         [](testing::RealCollectionStores& s, int64_t loose, int64_t) {
             (void)s.owned().addFromScan(s.owned().getById(loose)->scannedGameId.value(),
                                         OwnedCopy{.condition = ItemCondition::LOOSE}, 900,
                                         std::nullopt, std::nullopt, "USD");
         }},
        {"a new value, at the value point", "INSERT", "owned_value_history",
         [](testing::RealCollectionStores& s, int64_t loose, int64_t) {
             s.owned().updateValue(loose, 1200, "USD");
         }},
    };
    for (const Case& c : cases) {
        testing::RealCollectionStores fresh{clock, zones, keyOf};
        const int64_t scan =
            fresh.scans().save({.title = "Zelda", .platform = "NES"}, std::vector<uint8_t>{1, 2, 3},
                               {}, std::nullopt, std::nullopt, false);
        const int64_t loose = fresh.owned().addFromScan(
            scan, OwnedCopy{.condition = ItemCondition::LOOSE, .quantity = 2}, 1000, std::nullopt,
            std::nullopt, "USD");
        const int64_t boxed =
            fresh.owned().addFromScan(scan, OwnedCopy{.condition = ItemCondition::CIB}, 3000,
                                      std::nullopt, std::nullopt, "USD");
        if (c.prepare) c.prepare(fresh, loose, boxed);
        clock.advance(std::chrono::hours(24));  // a new value would be a new point
        const BackupDao& backup = fresh.database()->backupDao();
        const auto itemsBefore = backup.ownedItems();
        const auto historyBefore = backup.valueHistory();
        ASSERT_FALSE(historyBefore.empty()) << c.name;

        fresh.database().failEvery(c.operation, c.table);
        EXPECT_THROW(c.act(fresh, loose, boxed), db::SqliteException) << c.name;

        EXPECT_EQ(backup.ownedItems(), itemsBefore) << c.name;
        EXPECT_EQ(backup.valueHistory(), historyBefore) << c.name;
        EXPECT_EQ(fresh.photoFiles(), 1U) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::data
