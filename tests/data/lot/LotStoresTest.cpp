// What the lot, waiting-set and refresh-log stores keep under their keys: writes happen only for
// a change, the empty waiting set removes its key, damaged lists are read leniently and replaced
// by clean ones, and half an asking price is none.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "data/lot/AwaitingPriceRepositoryImpl.h"
#include "data/lot/LotRepositoryImpl.h"
#include "data/lot/ValueRefreshLogImpl.h"
#include "data/settings/InMemoryKeyValueStore.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::data {
namespace {

constexpr const char* AWAITING = "scans_awaiting_price";
constexpr const char* ADDED = "active_lot_added_to_own";

class LotStoresTest : public ::testing::Test {
protected:
    util::VirtualTime time;
    InMemoryKeyValueStore store;
    LotRepositoryImpl lots{store};
    AwaitingPriceRepositoryImpl awaiting{store};
    ValueRefreshLogImpl refreshLog{store};
};

TEST_F(LotStoresTest, TheWaitingListIsWrittenOnlyWhenItChanges) {
    store.putString(AWAITING, " 7,,a,9,7");
    EXPECT_EQ(awaiting.observe().first(), (std::set<int64_t>{7, 9}));
    EXPECT_EQ(store.getString(AWAITING), " 7,,a,9,7") << "reading repairs nothing";

    const auto saves = store.saveCount();
    awaiting.add(9);
    awaiting.remove({100, 200});
    EXPECT_EQ(store.saveCount(), saves);

    awaiting.add(3);
    EXPECT_EQ(store.getString(AWAITING), "3,7,9") << "the next write replaces it by a clean list";
    awaiting.remove({3, 7, 9});
    EXPECT_FALSE(store.has(AWAITING)) << "the empty set removes the key";
}

TEST_F(LotStoresTest, MarkingNoScansStillWritesTheList) {
    lots.markAddedToOwn({});
    EXPECT_EQ(store.getString(ADDED), "");
    EXPECT_TRUE(lots.observeAddedToOwn().first().empty());
    lots.markAddedToOwn({15, 12});
    EXPECT_EQ(store.getString(ADDED), "12,15");
}

TEST_F(LotStoresTest, StartingAndEndingALotClearsEveryLotKey) {
    lots.startLot(util::Instant::fromEpochMilliseconds(1741262400123));
    lots.setAskingPrice(domain::LotAsking{.cents = 1000, .currency = "USD"});
    lots.markAddedToOwn({1});
    EXPECT_EQ(store.getLong("active_lot_started_at"), 1741262400123);
    EXPECT_EQ(store.getLong("active_lot_asking_cents"), 1000);
    EXPECT_EQ(store.getString("active_lot_asking_currency"), "USD");

    lots.startLot(util::Instant::fromEpochMilliseconds(1741262500000));
    EXPECT_FALSE(store.has("active_lot_asking_cents"));
    EXPECT_FALSE(store.has("active_lot_asking_currency"));
    EXPECT_FALSE(store.has(ADDED));
    EXPECT_EQ(store.getLong("active_lot_started_at"), 1741262500000);

    lots.markAddedToOwn({2});
    lots.endLot();
    for (const char* key : {"active_lot_started_at", "active_lot_asking_cents",
                            "active_lot_asking_currency", ADDED}) {
        EXPECT_FALSE(store.has(key)) << key;
    }
}

TEST_F(LotStoresTest, EachLotOperationIsOneChangeOfTheStore) {
    // One change wakes the streams once, with both keys of the asking price already in place: no
    // one sees the new currency with the old amount.
    const struct Step {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"start",
         [&] {
             lots.startLot(util::Instant::fromEpochMilliseconds(1));
         }},
        {"asking",
         [&] {
             lots.setAskingPrice(domain::LotAsking{.cents = 1, .currency = "USD"});
         }},
        {"asking-again",
         [&] {
             lots.setAskingPrice(domain::LotAsking{2, "EUR"});
         }},
        {"no-asking",
         [&] {
             lots.setAskingPrice(std::nullopt);
         }},
        {"mark",
         [&] {
             lots.markAddedToOwn({1, 2});
         }},
        {"end",
         [&] {
             lots.endLot();
         }},
    };
    for (const Step& step : steps) {
        const auto saves = store.saveCount();
        step.run();
        EXPECT_EQ(store.saveCount(), saves + 1) << step.name;
    }
}

TEST_F(LotStoresTest, HalfAnAskingPriceIsNone) {
    store.putLong("active_lot_asking_cents", 500);
    EXPECT_EQ(lots.observeAskingPrice().first(), std::nullopt);
    store.remove("active_lot_asking_cents");
    store.putString("active_lot_asking_currency", "EUR");
    EXPECT_EQ(lots.observeAskingPrice().first(), std::nullopt);
    store.putString("active_lot_asking_cents", "lots");  // not a number
    EXPECT_EQ(lots.observeAskingPrice().first(), std::nullopt);
    store.putLong("active_lot_asking_cents", 500);
    EXPECT_EQ(lots.observeAskingPrice().first(),
              (domain::LotAsking{.cents = 500, .currency = "EUR"}));

    lots.setAskingPrice(std::nullopt);
    EXPECT_FALSE(store.has("active_lot_asking_cents"));
    EXPECT_FALSE(store.has("active_lot_asking_currency"));
}

TEST_F(LotStoresTest, TheRefreshTimeIsStoredInMilliseconds) {
    EXPECT_TRUE(refreshLog.recordRefresh(util::Instant::fromEpochSeconds(1741262400, 123999999),
                                         refreshLog.clearCount()));
    EXPECT_EQ(store.getLong("own_values_refreshed_at"), 1741262400123);
    refreshLog.clear();
    EXPECT_FALSE(store.has("own_values_refreshed_at"));
}

}  // namespace
}  // namespace cartavo::data
