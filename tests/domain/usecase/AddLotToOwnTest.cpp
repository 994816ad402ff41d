// Adding a lot to the collection, and the recent-scans list.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "domain/usecase/AddLotToOwnUseCase.h"
#include "domain/usecase/ObserveActiveLotUseCase.h"
#include "domain/usecase/ObserveRecentScansUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/FlowRecorder.h"

namespace cartavo::domain {
namespace {

using namespace std::chrono_literals;
using testing::FlowRecorder;

class AddLotToOwnTest : public UseCaseTest {
protected:
    AddLotToOwnTest() {
        catalog.answerFindBestMatch([](const RecognizedGame& game) -> std::optional<CatalogGame> {
            return CatalogGame{.igdbCoverImageId = "co-" + game.title};
        });
        lots.startLot(time.now());
    }

    // A lot scan made `seconds` after the start.
    int64_t lotScan(const char* title, int seconds, std::optional<PriceSnapshot> snapshot = {},
                    std::optional<ItemCondition> detected = {}) {
        return history.put(ScannedGame{.recognizedGame = {.title = title, .platform = "NES"},
                                       .scannedAt = time.now() + std::chrono::seconds(seconds),
                                       .priceSnapshot = std::move(snapshot),
                                       .detectedCondition = detected});
    }

    static PriceSnapshot price(int64_t cents, const char* currency = "USD",
                               ItemCondition condition = ItemCondition::LOOSE) {
        return PriceSnapshot{.cents = cents, .condition = condition, .currency = currency};
    }

    util::Flow<std::optional<LotSummary>> activeLot() {
        return ObserveActiveLotUseCase(lots, history, settings).invoke();
    }
    LotSummary lot() { return activeLot().first().value(); }
    std::vector<OwnedItem> ownedOldestFirst() {
        auto items = owned.observeAll().first();
        std::reverse(items.begin(), items.end());
        return items;
    }

    FindCoverImageUseCase covers{catalog};
    AddLotToOwnUseCase addLot{lots, owned, covers};
};

TEST_F(AddLotToOwnTest, ScansInTheCollectionOrAddedBeforeAreNotToAdd) {
    const int64_t a = lotScan("A", 1);
    const int64_t b = lotScan("B", 2);
    const int64_t c = lotScan("C", 3);
    const int64_t d = lotScan("D", 4);
    owned.put(OwnedItem{.title = "B", .scannedGameId = b});
    owned.put(OwnedItem{.title = "Unlinked"});
    lots.markAddedToOwn({c});

    FlowRecorder toOwn(addLot.observe(activeLot()));
    time.runUntilIdle();

    const auto split = toOwn.last().value();
    ASSERT_EQ(split.toAdd.size(), 2U);
    EXPECT_EQ(split.toAdd[0].id, d) << "the lot's order, newest first";
    EXPECT_EQ(split.toAdd[1].id, a);
    EXPECT_EQ(split.alreadyOwned, 2);

    lots.markAddedToOwn({d});
    time.runUntilIdle();
    EXPECT_EQ(toOwn.last()->alreadyOwned, 3);

    lots.endLot();
    time.runUntilIdle();
    EXPECT_EQ(toOwn.last(), std::nullopt);
}

TEST_F(AddLotToOwnTest, TheAskingPriceIsSplitOverTheWholeLot) {
    const int64_t first = lotScan("A", 1, price(100));
    lotScan("B", 2, price(200));
    lotScan("C", 3, price(300));
    owned.put(OwnedItem{.title = "A", .scannedGameId = first});
    lots.setAskingPrice(LotAsking{.cents = 1000, .currency = "USD"});

    EXPECT_EQ(addLot.invoke(lot()), 2);

    const auto items = ownedOldestFirst();
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items[1].title, "B");
    EXPECT_EQ(items[1].pricePaidCents, 333);
    EXPECT_EQ(items[2].title, "C");
    EXPECT_EQ(items[2].pricePaidCents, 500);
}

TEST_F(AddLotToOwnTest, EachScanBecomesOneCopyOldestFirst) {
    struct Expected {
        const char* title;
        ItemCondition condition;
        std::optional<int64_t> value;
    };
    lotScan("Priced CIB", 3, price(2500, "USD", ItemCondition::CIB), ItemCondition::NEW);
    lotScan("Detected NEW", 1, std::nullopt, ItemCondition::NEW);
    lotScan("Euro priced", 2, price(900, "EUR", ItemCondition::CIB));
    lotScan("Bare", 4);
    const Expected expected[] = {
        {"Detected NEW", ItemCondition::NEW, std::nullopt},
        {"Euro priced", ItemCondition::CIB, std::nullopt},  // another currency: no value
        {"Priced CIB", ItemCondition::CIB, 2500},           // the snapshot's condition wins
        {"Bare", ItemCondition::LOOSE, std::nullopt},
    };

    EXPECT_EQ(addLot.invoke(lot()), 4);

    const auto items = ownedOldestFirst();
    ASSERT_EQ(items.size(), 4U);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].title, expected[i].title);
        EXPECT_EQ(items[i].condition, expected[i].condition) << expected[i].title;
        EXPECT_EQ(items[i].quantity, 1) << expected[i].title;
        EXPECT_EQ(items[i].valueCents, expected[i].value) << expected[i].title;
        EXPECT_EQ(items[i].valueCurrency, "USD") << expected[i].title;
        EXPECT_EQ(items[i].pricePaidCents, std::nullopt) << "no asking price";
        EXPECT_EQ(items[i].pricePaidCurrency, "USD") << expected[i].title;
        EXPECT_EQ(items[i].coverImageId, std::string("co-") + expected[i].title);
    }
    EXPECT_EQ(lots.state().addedToOwn.size(), 4U);
}

TEST_F(AddLotToOwnTest, ARunThatFailsHalfWayCanBeRepeated) {
    lotScan("A", 1);
    lotScan("B", 2);
    owned.calls().before("addFromScan", [this] {
        if (owned.calls().count("addFromScan") == 2) throw std::runtime_error("disk full");
    });
    EXPECT_THROW((void)addLot.invoke(lot()), std::runtime_error);
    EXPECT_EQ(lots.state().addedToOwn.size(), 1U);

    owned.calls().clearHooks();
    EXPECT_EQ(addLot.invoke(lot()), 1);
    EXPECT_EQ(owned.observeAll().first().size(), 2U);
}

TEST_F(AddLotToOwnTest, TwoCopiesOfOneGameKeepTheTotalPaid) {
    lotScan("Zelda", 1, price(100));
    lotScan("Zelda", 2, price(300));
    lots.setAskingPrice(LotAsking{.cents = 400, .currency = "USD"});

    EXPECT_EQ(addLot.invoke(lot()), 2);

    const auto items = owned.observeAll().first();
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].quantity, 2);
    EXPECT_EQ(items[0].pricePaidCents, 200) << "100 and 300 paid, 400 in all";
    EXPECT_EQ(items[0].totalPaidCents(), 400);
}

TEST_F(AddLotToOwnTest, ARepeatAfterAFailurePartWayAddsNoScanTwice) {
    // Two scans of one game: the second merges into the first one's item, so only the lot's
    // marks tell that it was added.
    struct Case {
        const char* name;
        testing::CallLog& calls;
        const char* failing;
        bool cancelled;
    };
    const Case cases[] = {
        {"marking the second scan fails", lots.calls(), "markAddedToOwn", false},
        {"adding the second scan fails", owned.calls(), "addFromScan", false},
        {"the run is cancelled while adding the second scan", owned.calls(), "addFromScan", true},
    };
    for (const Case& c : cases) {
        time.advanceBy(1h);
        lots.startLot(time.now());
        lotScan(c.name, 1);
        lotScan(c.name, 2);
        const size_t before = c.calls.count(c.failing);
        c.calls.before(c.failing, [&] {
            if (c.calls.count(c.failing) != before + 2) return;
            if (c.cancelled) parkUntilCancelled();
            throw std::runtime_error("disk full");
        });
        if (c.cancelled) {
            EXPECT_TRUE(endsCancelledWhenParked([&] { (void)addLot.invoke(lot()); })) << c.name;
        } else {
            EXPECT_THROW((void)addLot.invoke(lot()), std::runtime_error) << c.name;
        }
        c.calls.clearHooks();

        EXPECT_EQ(addLot.invoke(lot()), 1) << c.name;
        EXPECT_EQ(addLot.invoke(lot()), 0) << c.name;
        const auto items = owned.observeAll().first();
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const OwnedItem& i) { return i.title == c.name; });
        ASSERT_NE(item, items.end()) << c.name;
        EXPECT_EQ(item->quantity, 2) << c.name;
        EXPECT_EQ(lots.state().addedToOwn.size(), 2U) << c.name;
    }
}

TEST_F(AddLotToOwnTest, RecentScansTellOwnedAndAwaitingAPrice) {
    const int64_t priced = lotScan("Priced", 3, price(500));
    const int64_t waiting = lotScan("Waiting", 2);
    const int64_t ownedScan = lotScan("Owned", 1);
    owned.put(OwnedItem{.title = "Owned", .scannedGameId = ownedScan});
    awaiting.put({priced, waiting});

    FlowRecorder recent(ObserveRecentScansUseCase(history, owned, awaiting).invoke());
    time.runUntilIdle();

    const auto scans = recent.last();
    ASSERT_EQ(scans.size(), 3U);
    EXPECT_EQ(scans[0].scan.id, priced);
    EXPECT_FALSE(scans[0].awaitingPrice) << "a snapshot wins over the waiting set";
    EXPECT_TRUE(scans[1].awaitingPrice);
    EXPECT_FALSE(scans[1].owned);
    EXPECT_TRUE(scans[2].owned);
    EXPECT_FALSE(scans[2].awaitingPrice);

    awaiting.remove({waiting});
    time.runUntilIdle();
    EXPECT_FALSE(recent.last()[1].awaitingPrice);
}

}  // namespace
}  // namespace cartavo::domain
