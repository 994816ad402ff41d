// The fakes with logic of their own keep the contracts later tests rely on.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/model/Market.h"
#include "support/FakeLotRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeStorage.h"
#include "support/FakeValueRefreshLog.h"
#include "support/FlowRecorder.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::testing {
namespace {

using namespace std::chrono_literals;
using domain::ItemCondition;
using domain::OwnedCopy;
using domain::OwnedItem;
using domain::RecognizedGame;

const std::vector<uint8_t> PHOTO{1, 2, 3};

class FakeRepositoriesTest : public ::testing::Test {
protected:
    int64_t scan(std::string title, bool withPhoto = false) {
        return history.save(RecognizedGame{.title = std::move(title), .platform = "NES"},
                            withPhoto ? std::optional(PHOTO) : std::nullopt, {}, std::nullopt,
                            std::nullopt, false);
    }
    int64_t own(int64_t scanId, ItemCondition condition, int32_t quantity = 1,
                std::optional<int64_t> value = std::nullopt) {
        return owned.addFromScan(scanId, OwnedCopy{.condition = condition, .quantity = quantity},
                                 value, std::nullopt, std::nullopt, "USD");
    }

    util::VirtualTime time{util::Instant::parse("2025-03-06T12:00:00Z").value()};
    FakeStorage storage{time};
    FakeScannedGameRepository history{storage};
    FakeOwnedRepository owned{storage};
};

TEST_F(FakeRepositoriesTest, ATypedGameReusesTheNewestFreePhotoLessScan) {
    const RecognizedGame zelda{.title = "Zelda", .platform = "NES", .region = "PAL"};
    const int64_t first = history.saveTyped(zelda);
    time.advanceBy(1s);
    scan("Metroid");
    time.advanceBy(1s);

    EXPECT_EQ(history.saveTyped({.title = " zelda", .platform = "nes ", .region = "pal"}), first);
    EXPECT_EQ(history.observeAll().first().front().id, first) << "moved to the top";
    EXPECT_NE(history.saveTyped({.title = "Zelda", .platform = "NES"}), first) << "another region";

    own(first, ItemCondition::LOOSE);
    EXPECT_NE(history.saveTyped(zelda), first) << "an owned item links to it";
    const int64_t photographed = scan("Tetris", true);
    EXPECT_NE(history.saveTyped({.title = "Tetris", .platform = "NES"}), photographed);
}

TEST_F(FakeRepositoriesTest, APhotoGoesWithItsLastUser) {
    const int64_t id = scan("Zelda", true);
    const int64_t item = own(id, ItemCondition::LOOSE);
    ASSERT_EQ(history.photoBytes(id), PHOTO);

    history.remove(id);
    EXPECT_EQ(owned.getById(item)->scannedGameId, std::nullopt);
    EXPECT_EQ(storage.snapshot().photos.size(), 1U) << "the item still shows it";

    owned.remove(item);
    EXPECT_TRUE(storage.snapshot().photos.empty());
}

TEST_F(FakeRepositoriesTest, ACorrectionReachesTheLinkedItems) {
    const int64_t id = scan("Zelda");
    history.savePriceSnapshot(id, domain::PriceSnapshot{.cents = 999});
    const int64_t item = own(id, ItemCondition::LOOSE, 1, 2500);
    owned.updateCatalog(item, 7, "co7");

    history.update(id, {.title = "Zelda II", .platform = "NES", .region = "PAL"}, {});

    const auto corrected = history.getById(id).value();
    EXPECT_EQ(corrected.priceSnapshot, std::nullopt);
    EXPECT_TRUE(corrected.verifiedByUser);
    const auto renamed = owned.getById(item).value();
    EXPECT_EQ(renamed.title, "Zelda II");
    EXPECT_EQ(renamed.region, "PAL");
    EXPECT_EQ(renamed.valueCents, std::nullopt);
    EXPECT_EQ(renamed.coverImageId, std::nullopt);
    EXPECT_TRUE(owned.observeValueHistory().first().empty());
}

TEST_F(FakeRepositoriesTest, CopiesOfTheSameGameAndConditionMerge) {
    const int64_t id = scan("Zelda");
    const int64_t first = owned.addFromScan(
        id, OwnedCopy{.quantity = 2, .pricePaidCents = 1000, .pricePaidCurrency = "USD"},
        std::nullopt, std::nullopt, std::nullopt, "USD");
    const int64_t again = owned.addFromScan(
        scan("ZELDA"), OwnedCopy{.quantity = 0, .pricePaidCents = 1500, .pricePaidCurrency = "EUR"},
        2500, std::nullopt, std::nullopt, "USD");
    const int64_t boxed = own(id, ItemCondition::CIB);

    EXPECT_EQ(again, first);
    EXPECT_NE(boxed, first);
    const auto merged = owned.getById(first).value();
    EXPECT_EQ(merged.quantity, 3) << "a quantity of 0 counts as one copy";
    EXPECT_EQ(merged.pricePaidCents, 1000);
    EXPECT_EQ(merged.pricePaidCurrency, "USD");
    EXPECT_EQ(merged.valueCents, 2500);
    EXPECT_EQ(merged.scannedGameId, id);
    EXPECT_THROW((void)own(404, ItemCondition::LOOSE), std::runtime_error);
}

TEST_F(FakeRepositoriesTest, MergedCopiesKeepTheTotalPaid) {
    const auto paid = [](int32_t quantity, int64_t cents, ItemCondition condition) {
        return OwnedCopy{.condition = condition,
                         .quantity = quantity,
                         .pricePaidCents = cents,
                         .pricePaidCurrency = "USD"};
    };
    const int64_t id = scan("Zelda");
    const int64_t loose = owned.addFromScan(id, paid(3, 1000, ItemCondition::LOOSE), std::nullopt,
                                            std::nullopt, std::nullopt, "USD");
    (void)owned.addFromScan(id, paid(1, 2001, ItemCondition::LOOSE), std::nullopt, std::nullopt,
                            std::nullopt, "USD");
    EXPECT_EQ(owned.getById(loose)->pricePaidCents, 1250) << "5001 over 4 copies, rounded";

    const int64_t boxed = owned.addFromScan(id, paid(1, 4000, ItemCondition::CIB), std::nullopt,
                                            std::nullopt, std::nullopt, "USD");
    OwnedItem edited = owned.getById(boxed).value();
    edited.condition = ItemCondition::LOOSE;
    owned.update(edited);
    const auto merged = owned.getById(loose).value();
    EXPECT_EQ(merged.quantity, 5);
    EXPECT_EQ(merged.pricePaidCents, 1800) << "5000 and 4000 over 5 copies";
}

TEST_F(FakeRepositoriesTest, OneValuePointPerItemAndLocalDay) {
    const int64_t item = own(scan("Zelda"), ItemCondition::LOOSE);
    owned.updateValue(item, 1000, "USD");
    owned.updateValue(item, 1200, "USD");
    time.advanceBy(24h);
    owned.updateValue(item, 1300, "USD");

    const auto points = owned.observeValueHistory().first().at(item);
    ASSERT_EQ(points.size(), 2U);
    EXPECT_EQ(points[0].valueCents, 1200);
    EXPECT_EQ(points[0].day, (util::LocalDate{2025, 3, 6}));
    EXPECT_EQ(points[1].valueCents, 1300);
}

TEST_F(FakeRepositoriesTest, AConditionChangeMergesIntoTheOtherItemOrClearsTheValue) {
    const int64_t id = scan("Zelda");
    const int64_t loose = own(id, ItemCondition::LOOSE, 2, 1000);
    const int64_t boxed = own(id, ItemCondition::CIB, 1, 3000);
    const int64_t sealed = own(id, ItemCondition::NEW, 1, 9000);

    OwnedItem edited = owned.getById(loose).value();
    edited.condition = ItemCondition::CIB;
    owned.update(edited);
    EXPECT_EQ(owned.getById(loose), std::nullopt);
    EXPECT_EQ(owned.getById(boxed)->quantity, 3);
    EXPECT_EQ(owned.getById(boxed)->valueCents, 3000);

    OwnedItem moved = owned.getById(sealed).value();
    moved.condition = ItemCondition::LOOSE;
    moved.notes = "  ";
    owned.update(moved);
    EXPECT_EQ(owned.getById(sealed)->valueCents, std::nullopt);
    EXPECT_EQ(owned.getById(sealed)->notes, std::nullopt);
    EXPECT_FALSE(owned.observeValueHistory().first().contains(sealed));
}

TEST_F(FakeRepositoriesTest, StreamsGiveTheCurrentStateAndEachChangeInTheirOrder) {
    const int64_t id = scan("Zelda");
    FlowRecorder scans(history.observeAll());
    FlowRecorder forScan(owned.observeForScan(id));
    time.runUntilIdle();
    EXPECT_EQ(scans.last().size(), 1U);
    EXPECT_TRUE(forScan.last().empty());

    time.advanceBy(1s);
    const int64_t newer = scan("Metroid");
    const int64_t first = own(id, ItemCondition::LOOSE);
    time.advanceBy(1s);
    const int64_t second = own(id, ItemCondition::CIB);
    time.runUntilIdle();
    EXPECT_EQ(scans.last().front().id, newer) << "newest first";
    ASSERT_EQ(forScan.last().size(), 2U);
    EXPECT_EQ(forScan.last()[0].id, first) << "oldest first";
    EXPECT_EQ(forScan.last()[1].id, second);
    EXPECT_EQ(owned.observeAll().first().front().id, second) << "newest first";
}

TEST_F(FakeRepositoriesTest, ALotStartsAfreshAndAnAskingPriceNeedsBothValues) {
    FakeLotRepository lots;
    lots.startLot(util::Instant::fromEpochSeconds(100, 123456789));
    lots.setAskingPrice(domain::LotAsking{.cents = 1000, .currency = "USD"});
    lots.markAddedToOwn({4, 5});

    lots.unmarkAddedToOwn({5, 6});
    EXPECT_EQ(lots.observeAddedToOwn().first(), std::set<int64_t>{4});

    lots.startLot(util::Instant::fromEpochSeconds(200));
    EXPECT_EQ(lots.observeAskingPrice().first(), std::nullopt);
    EXPECT_TRUE(lots.observeAddedToOwn().first().empty());

    lots.startLot(util::Instant::fromEpochSeconds(300, 123456789));
    EXPECT_EQ(lots.observeActiveLotStart().first(), util::Instant::fromEpochMilliseconds(300123));
    lots.put({.startedAtMillis = 1, .askingCents = 500});
    EXPECT_EQ(lots.observeAskingPrice().first(), std::nullopt);
}

TEST_F(FakeRepositoriesTest, AClearWinsOverARefreshThatStartedBeforeIt) {
    FakeValueRefreshLog log;
    const util::Instant now = time.now() + 1500us;
    const uint64_t atStart = log.clearCount();
    log.clear();
    EXPECT_FALSE(log.recordRefresh(now, atStart));
    EXPECT_EQ(log.lastRefreshedAt(), std::nullopt);

    EXPECT_TRUE(log.recordRefresh(now, log.clearCount()));
    EXPECT_EQ(log.lastRefreshedAt(), time.now() + 1ms) << "millisecond precision";
}

TEST_F(FakeRepositoriesTest, SettingsKeepTheStoresDefaultsAndTheRecognitionSwitch) {
    FakeSettingsRepository locked;
    EXPECT_FALSE(locked.hasChosenMarket());
    EXPECT_EQ(locked.currentMarket(), domain::Market::US);
    EXPECT_TRUE(locked.currentCrashReporting());
    EXPECT_EQ(locked.currentGeminiModel(), "gemini-3.5-flash-lite");
    locked.setRecognitionProvider("gemini");
    EXPECT_EQ(locked.currentRecognitionProvider(), "gemini_nano");
    EXPECT_EQ(locked.observeRecognitionProvider().first(), "gemini_nano");
    locked.put({.market = "MOON"});
    EXPECT_TRUE(locked.hasChosenMarket());
    EXPECT_EQ(locked.currentMarket(), domain::Market::US);

    FakeSettingsRepository open(true);
    open.setRecognitionProvider("gemini");
    EXPECT_EQ(open.currentRecognitionProvider(), "gemini");
    FlowRecorder markets(open.observeMarket());
    time.runUntilIdle();
    open.setMarket(domain::Market::UK);
    time.runUntilIdle();
    open.setMarket(domain::Market::UK);
    time.runUntilIdle();
    EXPECT_EQ(markets.values(),
              (std::vector<domain::Market>{domain::Market::US, domain::Market::UK}));
}

}  // namespace
}  // namespace cartavo::testing
