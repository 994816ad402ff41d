#pragma once

// The contract of the collection's repositories (ScannedGameRepository and OwnedRepository over
// one storage), written once and run against each implementation: the in-memory fakes that
// use-case tests rely on and the real repositories over a database in a temporary folder, so
// that they cannot drift apart. Include this header in exactly one file of a test program and
// instantiate the suite there with the backends to check:
//
//     INSTANTIATE_TEST_SUITE_P(Fakes, CollectionStoresContract,
//                              ::testing::Values(CollectionStoresBackend{"Fakes", makeFakes}),
//                              CollectionStoresContract::nameOf);

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <latch>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "domain/model/OwnedCopy.h"
#include "domain/model/OwnedItem.h"
#include "domain/model/RecognizedGame.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/ScannedGameRepository.h"
#include "support/FlowRecorder.h"
#include "support/contract/CollectionStores.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/VirtualTime.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::testing {

/// What TheCollectionKeepsItsRules looks at of an item: its value points as day of March 2025
/// (in Los Angeles) and cents.
struct HeldItem {
    std::string title;
    domain::ItemCondition condition = domain::ItemCondition::LOOSE;
    int32_t quantity = 1;
    std::optional<int64_t> paid;
    std::string paidCurrency = "USD";
    std::optional<int64_t> value;
    std::string valueCurrency = "USD";
    std::optional<std::string> notes;
    /// The title of the scan it links to.
    std::optional<std::string> scanTitle = "Zelda";
    bool photo = false;
    std::vector<std::pair<int32_t, int64_t>> points;

    bool operator==(const HeldItem&) const = default;
};

inline void PrintTo(const HeldItem& h, std::ostream* out) {
    const auto optional = [](const auto& value) {
        return value ? ::testing::PrintToString(*value) : std::string("none");
    };
    *out << "{" << h.title << " " << domain::nameOf(h.condition) << " x" << h.quantity << " paid "
         << optional(h.paid) << " " << h.paidCurrency << " value " << optional(h.value) << " "
         << h.valueCurrency << " notes " << optional(h.notes) << " scan " << optional(h.scanTitle)
         << (h.photo ? " photo" : "") << " points " << ::testing::PrintToString(h.points) << "}";
}

class CollectionStoresContract : public ::testing::TestWithParam<CollectionStoresBackend> {
public:
    static std::string nameOf(const ::testing::TestParamInfo<CollectionStoresBackend>& info) {
        return info.param.name;
    }

protected:
    using ItemCondition = domain::ItemCondition;
    using OwnedCopy = domain::OwnedCopy;
    using OwnedItem = domain::OwnedItem;
    using RecognizedGame = domain::RecognizedGame;

    inline static const std::vector<uint8_t> PHOTO{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};

    static util::Instant at(std::string_view iso) { return util::Instant::parse(iso).value(); }
    static std::optional<std::string> keyOf(std::string_view platform) {
        if (platform == "Super Famicom" || platform == "SNES") return "snes";
        if (platform == "NES") return "nes";
        return std::nullopt;
    }
    static OwnedCopy copy(ItemCondition condition, int32_t quantity = 1,
                          std::optional<int64_t> paid = std::nullopt,
                          const char* paidCurrency = "USD") {
        return OwnedCopy{.condition = condition,
                         .quantity = quantity,
                         .pricePaidCents = paid,
                         .pricePaidCurrency = paidCurrency};
    }

    static OwnedCopy noted(const char* notes) { return OwnedCopy{.notes = notes}; }

    [[nodiscard]] std::unique_ptr<CollectionStores> make(const util::Clock& clock) {
        return GetParam().make(clock, zones, keyOf);
    }

    int64_t scan(std::string title, bool withPhoto = false) {
        return scans.save(RecognizedGame{.title = std::move(title), .platform = "NES"},
                          withPhoto ? std::optional(PHOTO) : std::nullopt, {}, std::nullopt,
                          std::nullopt, false);
    }
    int64_t own(int64_t scanId, ItemCondition condition, int32_t quantity = 1,
                std::optional<int64_t> value = std::nullopt) {
        return owned.addFromScan(scanId, copy(condition, quantity), value, std::nullopt,
                                 std::nullopt, "USD");
    }

    // Noon in Los Angeles, where a local day ends eight hours after the UTC one.
    util::VirtualTime time{at("2025-03-06T20:00:00Z")};
    FailingZones zones{util::TimeZone::of("America/Los_Angeles").value()};
    std::unique_ptr<CollectionStores> stores = make(time);
    domain::ScannedGameRepository& scans = stores->scans();
    domain::OwnedRepository& owned = stores->owned();
};

TEST_P(CollectionStoresContract, ATypedGameReusesTheNewestFreePhotoLessScan) {
    using namespace std::chrono_literals;
    const RecognizedGame zelda{.title = "Zelda", .platform = "NES", .region = "PAL"};
    const int64_t first = scans.saveTyped(zelda);
    time.advanceBy(1s);
    scan("Metroid");
    time.advanceBy(1s);

    EXPECT_EQ(scans.saveTyped({.title = " zelda", .platform = "nes ", .region = " pal"}), first);
    const auto top = scans.observeAll().first().front();
    EXPECT_EQ(top.id, first) << "moved to the top";
    EXPECT_EQ(top.scannedAt, time.now());
    EXPECT_EQ(top.recognizedGame, zelda) << "the scan itself is unchanged";
    EXPECT_NE(scans.saveTyped({.title = "Zelda", .platform = "NES"}), first) << "another region";

    own(first, ItemCondition::LOOSE);
    EXPECT_NE(scans.saveTyped(zelda), first) << "an owned item links to it";
    const int64_t photographed = scan("Tetris", true);
    EXPECT_NE(scans.saveTyped({.title = "Tetris", .platform = "NES"}), photographed);

    // Letter case is ignored for A to Z only, as the database compares.
    const int64_t pokemon = scans.saveTyped({.title = "Pok\u00e9mon", .platform = "GB"});
    EXPECT_EQ(scans.saveTyped({.title = "POK\u00e9MON", .platform = "gb"}), pokemon);
    EXPECT_NE(scans.saveTyped({.title = "POK\u00c9MON", .platform = "GB"}), pokemon);

    const auto typed = scans.getById(scans.saveTyped({.title = " Kirby ", .platform = "NES"}));
    EXPECT_EQ(typed->recognizedGame.title, " Kirby ") << "a new scan keeps the texts as given";
    EXPECT_TRUE(typed->verifiedByUser);
}

TEST_P(CollectionStoresContract, TwentyTypedSavesOfOneGameAtOnceLeaveOneScan) {
    constexpr int SAVES = 20;
    constexpr int GAMES = 8;  // several rounds, so that a race shows more often
    std::latch start(SAVES);
    std::vector<std::vector<int64_t>> ids(GAMES, std::vector<int64_t>(SAVES));
    std::vector<std::thread> threads;
    for (int i = 0; i < SAVES; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            for (int g = 0; g < GAMES; ++g) {
                // Typed texts come trimmed; the letter case may differ.
                const std::string title = (i % 2 == 0 ? "Zelda " : "ZELDA ") + std::to_string(g);
                ids[g][i] = scans.saveTyped({.title = title, .platform = "NES"});
            }
        });
    }
    for (auto& thread : threads) thread.join();

    ASSERT_EQ(scans.observeAll().first().size(), static_cast<std::size_t>(GAMES));
    for (int g = 0; g < GAMES; ++g) {
        for (const int64_t id : ids[g]) EXPECT_EQ(id, ids[g][0]) << "game " << g;
    }
}

TEST_P(CollectionStoresContract, CopiesAddedAtOnceCountInOneItem) {
    constexpr int COPIES = 20;
    const int64_t scanId = scan("Zelda");
    std::latch start(COPIES);
    std::vector<std::thread> threads;
    for (int i = 0; i < COPIES; ++i) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            (void)owned.addFromScan(scanId, copy(ItemCondition::LOOSE, 1, 1000), 2500, std::nullopt,
                                    std::nullopt, "USD");
        });
    }
    for (auto& thread : threads) thread.join();

    const auto items = owned.observeAll().first();
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].quantity, COPIES);
    EXPECT_EQ(items[0].pricePaidCents, 1000);
    EXPECT_EQ(items[0].valueCents, 2500);
    EXPECT_EQ(items[0].valuedAt, time.now());
    EXPECT_EQ(owned.observeValueHistory().first().at(items[0].id).size(), 1U);
}

TEST_P(CollectionStoresContract, AScanKeepsWhatWasSavedUntilCorrected) {
    const RecognizedGame game{.title = "Chrono Trigger",
                              .platform = "SNES",
                              .region = "NTSC-U",
                              .releaseYear = 1995,
                              .confidence = 0.75f};
    const std::vector<RecognizedGame> alternatives{
        {.title = "Chrono Cross", .platform = "PS1"},
        {.title = "Secret of Mana", .platform = "SNES", .region = "PAL", .confidence = 0.25f}};
    const int64_t id =
        scans.save(game, std::nullopt, alternatives, ItemCondition::CIB, "0045496", false);

    auto stored = scans.getById(id).value();
    EXPECT_EQ(stored.recognizedGame, game);
    EXPECT_EQ(stored.alternatives, alternatives);
    EXPECT_EQ(stored.detectedCondition, ItemCondition::CIB);
    EXPECT_EQ(stored.barcode, "0045496");
    EXPECT_FALSE(stored.verifiedByUser);
    EXPECT_EQ(stored.imageUri, std::nullopt);
    EXPECT_EQ(stored.scannedAt, time.now());
    EXPECT_EQ(stored.priceSnapshot, std::nullopt);
    EXPECT_EQ(scans.photoBytes(id), std::nullopt);

    const domain::PriceSnapshot snapshot{.cents = 4999,
                                         .condition = ItemCondition::NEW,
                                         .pricedAt = at("2025-03-06T20:00:00.123Z"),
                                         .currency = "EUR"};
    scans.savePriceSnapshot(id, snapshot);
    EXPECT_EQ(scans.getById(id)->priceSnapshot, snapshot);

    scans.update(id, {.title = "Chrono Trigger", .platform = "DS"}, {});
    stored = scans.getById(id).value();
    EXPECT_EQ(stored.recognizedGame.platform, "DS");
    EXPECT_TRUE(stored.alternatives.empty());
    EXPECT_EQ(stored.priceSnapshot, std::nullopt);
    EXPECT_TRUE(stored.verifiedByUser);
    EXPECT_EQ(stored.detectedCondition, ItemCondition::CIB) << "not part of the game";

    // Unknown identifiers change nothing and do not fail.
    scans.savePriceSnapshot(404, snapshot);
    scans.update(404, game, {});
    scans.remove(404);
    EXPECT_EQ(scans.getById(404), std::nullopt);
    EXPECT_EQ(scans.observeAll().first().size(), 1U);
}

TEST_P(CollectionStoresContract, APhotoGoesWithItsLastUser) {
    const int64_t id = scan("Zelda", true);
    const int64_t restored = stores->copyScan(id);  // two scans naming one file
    const int64_t item = own(id, ItemCondition::LOOSE);
    ASSERT_EQ(scans.photoBytes(id), PHOTO);
    EXPECT_EQ(owned.getById(item)->photoUri, scans.getById(id)->imageUri);
    ASSERT_EQ(stores->photoFiles(), 1U);

    scans.remove(id);
    EXPECT_EQ(scans.getById(id), std::nullopt);
    EXPECT_EQ(owned.getById(item)->scannedGameId, std::nullopt);
    EXPECT_EQ(stores->photoFiles(), 1U) << "the item and the other scan still show it";

    owned.remove(item);
    EXPECT_EQ(stores->photoFiles(), 1U) << "the other scan still shows it";
    EXPECT_EQ(scans.photoBytes(restored), PHOTO);

    scans.remove(restored);
    EXPECT_EQ(stores->photoFiles(), 0U);

    // The other way round: an item made from a scan outlives it with the photo.
    const int64_t later = scan("Metroid", true);
    const int64_t kept = own(later, ItemCondition::CIB);
    scans.remove(later);
    EXPECT_EQ(stores->photoFiles(), 1U);
    owned.remove(kept);
    EXPECT_EQ(stores->photoFiles(), 0U);
}

TEST_P(CollectionStoresContract, ACorrectionReachesTheLinkedItemsOnly) {
    const int64_t id = scan("Zelda");
    scans.savePriceSnapshot(id, domain::PriceSnapshot{.cents = 999, .currency = "USD"});
    const int64_t item = own(id, ItemCondition::LOOSE, 1, 2500);
    owned.updateCatalog(item, 7, "co7");
    const int64_t other = own(scan("Metroid"), ItemCondition::LOOSE, 1, 1500);

    scans.update(id, {.title = "Zelda II", .platform = "Super Famicom", .region = "PAL"}, {});

    const auto renamed = owned.getById(item).value();
    EXPECT_EQ(renamed.title, "Zelda II");
    EXPECT_EQ(renamed.platform, "Super Famicom");
    EXPECT_EQ(renamed.platformKey, "snes");
    EXPECT_EQ(renamed.region, "PAL");
    EXPECT_EQ(renamed.valueCents, std::nullopt);
    EXPECT_EQ(renamed.valuedAt, std::nullopt);
    EXPECT_EQ(renamed.igdbId, std::nullopt);
    EXPECT_EQ(renamed.coverImageId, std::nullopt);
    EXPECT_EQ(renamed.scannedGameId, id);
    const auto history = owned.observeValueHistory().first();
    EXPECT_FALSE(history.contains(item));
    EXPECT_TRUE(history.contains(other));
    EXPECT_EQ(owned.getById(other)->valueCents, 1500);
}

TEST_P(CollectionStoresContract, AddingFromAMissingScanFailsAndWritesNothing) {
    own(scan("Zelda"), ItemCondition::LOOSE);
    const auto before = owned.observeAll().first();
    try {
        (void)owned.addFromScan(404, copy(ItemCondition::LOOSE), 1000, 7, "co7", "USD");
        FAIL() << "a copy of a missing scan was added";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Scan 404 not found");
    }
    EXPECT_EQ(owned.observeAll().first(), before);
    EXPECT_TRUE(owned.observeValueHistory().first().empty());
}

TEST_P(CollectionStoresContract, AFailurePartWayChangesNothing) {
    const int64_t id = scan("Zelda");
    const int64_t item = own(id, ItemCondition::LOOSE, 2, 1000);
    const auto items = owned.observeAll().first();
    const auto history = owned.observeValueHistory().first();

    struct Case {
        const char* name;
        std::function<void()> operation;
    };
    const Case cases[] = {
        {"a copy merged with a value",
         [&] {
             (void)owned.addFromScan(id, copy(ItemCondition::LOOSE), 2000, std::nullopt,
                                     std::nullopt, "USD");
         }},
        {"a new item with a value",
         [&] {
             (void)owned.addFromScan(id, copy(ItemCondition::CIB), 2000, std::nullopt, std::nullopt,
                                     "USD");
         }},
        {"a new value",
         [&] {
             owned.updateValue(item, 3000, "USD");
         }},
    };
    for (const Case& c : cases) {
        zones.fail(FailingZones::Failure::Error);
        EXPECT_THROW(c.operation(), std::runtime_error) << c.name;
        zones.fail(FailingZones::Failure::Cancel);
        EXPECT_THROW(c.operation(), util::Cancelled) << c.name;
        zones.fail(FailingZones::Failure::None);
        EXPECT_EQ(owned.observeAll().first(), items) << c.name;
        EXPECT_EQ(owned.observeValueHistory().first(), history) << c.name;
    }
}

TEST_P(CollectionStoresContract, StreamsGiveTheCurrentStateAndEachChangeInTheirOrder) {
    using namespace std::chrono_literals;
    const int64_t id = scan("Zelda");
    FlowRecorder list(scans.observeAll());
    FlowRecorder forScan(owned.observeForScan(id));
    FlowRecorder historyForScan(owned.observeValueHistoryForScan(id));
    time.runUntilIdle();
    EXPECT_EQ(list.last().size(), 1U);
    EXPECT_TRUE(forScan.last().empty());

    time.advanceBy(1s);
    const int64_t newer = scan("Metroid");
    const int64_t sameTime = scan("Kirby");
    const int64_t first = own(id, ItemCondition::LOOSE, 1, 1000);
    const int64_t elsewhere = own(newer, ItemCondition::LOOSE, 1, 500);
    time.advanceBy(1s);
    const int64_t second = own(id, ItemCondition::CIB);
    time.runUntilIdle();

    ASSERT_EQ(list.last().size(), 3U);
    EXPECT_EQ(list.last()[0].id, sameTime) << "newest first; of equal times the later one";
    EXPECT_EQ(list.last()[1].id, newer);
    ASSERT_EQ(forScan.last().size(), 2U);
    EXPECT_EQ(forScan.last()[0].id, first) << "oldest first";
    EXPECT_EQ(forScan.last()[1].id, second);
    EXPECT_EQ(owned.observeAll().first().front().id, second) << "newest first";
    EXPECT_EQ(historyForScan.last().size(), 1U);
    EXPECT_TRUE(historyForScan.last().contains(first));
    EXPECT_FALSE(historyForScan.last().contains(elsewhere));
}

// The rules of the collection, each case over fresh stores on a clock of its own.
TEST_P(CollectionStoresContract, TheCollectionKeepsItsRules) {
    using namespace std::chrono_literals;
    using Held = HeldItem;
    struct Collection {
        util::ManualClock& clock;
        CollectionStores& stores;

        int64_t scan(const char* title, bool withPhoto = false) const {
            return stores.scans().save({.title = title, .platform = "NES"},
                                       withPhoto ? std::optional(PHOTO) : std::nullopt, {},
                                       std::nullopt, std::nullopt, false);
        }
        int64_t add(int64_t scanId, const OwnedCopy& copy,
                    std::optional<int64_t> value = std::nullopt,
                    const char* valueCurrency = "USD") const {
            return stores.owned().addFromScan(scanId, copy, value, std::nullopt, std::nullopt,
                                              valueCurrency);
        }
        void edit(int64_t item, ItemCondition condition,
                  std::optional<std::string> notes = std::nullopt) const {
            OwnedItem edited = stores.owned().getById(item).value();
            edited.condition = condition;
            if (notes) edited.notes = notes;
            stores.owned().update(edited);
        }
        void valueLater(int64_t item, std::chrono::hours later, int64_t cents) const {
            clock.advance(later);
            stores.owned().updateValue(item, cents, "USD");
        }
    };
    struct Case {
        const char* name;
        std::function<void(const Collection&)> act;
        std::vector<Held> items;  // in the order they were made
        std::size_t photoFiles = 0;
    };
    const Case cases[] = {
        {"2 and then 1 copies of one game merge into 3, the title's case aside, the link kept",
         [](const Collection& c) {
             c.add(c.scan("Zelda"), copy(ItemCondition::LOOSE, 2));
             c.add(c.scan("ZELDA"), copy(ItemCondition::LOOSE, 1));
         },
         {{.title = "Zelda", .quantity = 3}}},
        {"an item without a photo takes the joining scan's",
         [](const Collection& c) {
             c.add(c.scan("Zelda"), copy(ItemCondition::LOOSE));
             c.add(c.scan("Zelda", true), copy(ItemCondition::LOOSE));
         },
         {{.title = "Zelda", .quantity = 2, .photo = true}},
         1},
        {"another condition is another item",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda");
             c.add(id, copy(ItemCondition::LOOSE));
             c.add(id, copy(ItemCondition::CIB));
         },
         {{.title = "Zelda"}, {.title = "Zelda", .condition = ItemCondition::CIB}}},
        {"a quantity of 0 counts as one copy, inserted and merged",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda");
             c.add(id, copy(ItemCondition::LOOSE, 0));
             c.add(id, copy(ItemCondition::LOOSE, 0));
         },
         {{.title = "Zelda", .quantity = 2}}},
        {"a price in EUR joins an item without a price",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda");
             c.add(id, copy(ItemCondition::LOOSE));
             c.add(id, copy(ItemCondition::LOOSE, 1, 1500, "EUR"));
         },
         {{.title = "Zelda", .quantity = 2, .paid = 1500, .paidCurrency = "EUR"}}},
        {"a price in EUR leaves an item paid in USD as it is",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda");
             c.add(id, copy(ItemCondition::LOOSE, 1, 1000));
             c.add(id, copy(ItemCondition::LOOSE, 1, 1500, "EUR"));
         },
         {{.title = "Zelda", .quantity = 2, .paid = 1000}}},
        {"merged copies keep the total paid: 5001 over 4 copies",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda");
             c.add(id, copy(ItemCondition::LOOSE, 3, 1000));
             c.add(id, copy(ItemCondition::LOOSE, 1, 2001));
         },
         {{.title = "Zelda", .quantity = 4, .paid = 1250}}},
        {"notes stay with the item; blank ones are none",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda");
             c.add(id, noted("  "));
             c.add(id, noted("box dented"));
             c.add(id, noted("manual missing"));
         },
         {{.title = "Zelda", .quantity = 3, .notes = "box dented"}}},
        {"a value replaces the item's and today's point; a copy without one leaves both",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda");
             c.add(id, copy(ItemCondition::LOOSE), 1000);
             c.add(id, copy(ItemCondition::LOOSE));
             c.clock.advance(9h);  // 21:00 on the same local day
             c.add(id, copy(ItemCondition::LOOSE), 2500);
         },
         {{.title = "Zelda", .quantity = 3, .value = 2500, .points = {{6, 2500}}}}},
        {"the value's currency is stored also without a value",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda");
             c.add(id, copy(ItemCondition::LOOSE), std::nullopt, "EUR");
             c.add(id, copy(ItemCondition::CIB), 700, "GBP");
         },
         {{.title = "Zelda", .valueCurrency = "EUR"},
          {.title = "Zelda",
           .condition = ItemCondition::CIB,
           .value = 700,
           .valueCurrency = "GBP",
           .points = {{6, 700}}}}},
        {"one point per local day: 22:00 is still the day of noon, 01:00 the next",
         [](const Collection& c) {
             const int64_t item = c.add(c.scan("Zelda"), copy(ItemCondition::LOOSE));
             c.valueLater(item, 0h, 1000);
             c.valueLater(item, 10h, 1200);  // 06:00 UTC, another day there
             c.valueLater(item, 3h, 1300);
         },
         {{.title = "Zelda", .value = 1300, .points = {{6, 1200}, {7, 1300}}}}},
        {"LOOSE edited to CIB joins the CIB item, which keeps its value",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda");
             const int64_t loose = c.add(id, copy(ItemCondition::LOOSE, 2, 1000), 1000);
             c.add(id, copy(ItemCondition::CIB, 1, 4000), 3000);
             c.edit(loose, ItemCondition::CIB);
         },
         {{.title = "Zelda",
           .condition = ItemCondition::CIB,
           .quantity = 3,
           .paid = 2000,
           .value = 3000,
           .points = {{6, 3000}}}}},
        {"edited to a condition not held: same item, no value, no history, its currency kept",
         [](const Collection& c) {
             const int64_t item = c.add(c.scan("Zelda"), copy(ItemCondition::NEW), 9000, "EUR");
             c.edit(item, ItemCondition::LOOSE);
         },
         {{.title = "Zelda", .valueCurrency = "EUR"}}},
        {"notes edited to blanks are none; the value and history stay",
         [](const Collection& c) {
             const int64_t item = c.add(c.scan("Zelda"), noted("boxed"), 1000);
             c.edit(item, ItemCondition::LOOSE, "  ");
         },
         {{.title = "Zelda", .value = 1000, .points = {{6, 1000}}}}},
        {"removing an item whose photo its scan still shows keeps the file",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda", true);
             c.stores.owned().remove(c.add(id, copy(ItemCondition::LOOSE), 1000));
             c.stores.owned().remove(404);
         },
         {},
         1},
        {"removing the last user of a photo deletes the file",
         [](const Collection& c) {
             const int64_t id = c.scan("Zelda", true);
             const int64_t item = c.add(id, copy(ItemCondition::LOOSE));
             c.stores.scans().remove(id);
             c.stores.owned().remove(item);
         },
         {},
         0},
    };
    for (const Case& c : cases) {
        util::ManualClock clock(at("2025-03-06T20:00:00Z"));
        const auto fresh = make(clock);
        c.act(Collection{clock, *fresh});

        const auto history = fresh->owned().observeValueHistory().first();
        auto items = fresh->owned().observeAll().first();
        std::sort(items.begin(), items.end(),
                  [](const OwnedItem& a, const OwnedItem& b) { return a.id < b.id; });
        std::vector<Held> held;
        for (const OwnedItem& item : items) {
            Held h{.title = item.title,
                   .condition = item.condition,
                   .quantity = item.quantity,
                   .paid = item.pricePaidCents,
                   .paidCurrency = item.pricePaidCurrency,
                   .value = item.valueCents,
                   .valueCurrency = item.valueCurrency,
                   .notes = item.notes,
                   .photo = item.photoUri.has_value()};
            if (item.scannedGameId) {
                const auto linked = fresh->scans().getById(*item.scannedGameId);
                h.scanTitle = linked ? std::optional(linked->recognizedGame.title) : std::nullopt;
            } else {
                h.scanTitle.reset();
            }
            if (const auto it = history.find(item.id); it != history.end()) {
                for (const auto& point : it->second) {
                    EXPECT_EQ(point.day.month, 3) << c.name;
                    h.points.emplace_back(point.day.day, point.valueCents);
                }
            }
            held.push_back(std::move(h));
        }
        EXPECT_EQ(held, c.items) << c.name;
        EXPECT_EQ(history.size(),
                  static_cast<std::size_t>(std::count_if(
                      held.begin(), held.end(), [](const Held& h) { return !h.points.empty(); })))
            << c.name << ": no points of removed items";
        EXPECT_EQ(fresh->photoFiles(), c.photoFiles) << c.name;
    }
}

}  // namespace cartavo::testing
