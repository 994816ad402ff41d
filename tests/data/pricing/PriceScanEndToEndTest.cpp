// A stored scan priced by the use case over the real pricing repository, against a fake eBay and a
// fake price guide that answer with 40 listings; the snapshots stored are worked out by hand
// below from the listing rules and the price analysis.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/pricing/MarketServices.h"
#include "domain/usecase/AwaitingPriceUseCase.h"
#include "domain/usecase/PriceScanUseCase.h"
#include "domain/usecase/SavePriceSnapshotUseCase.h"
#include "i18n/Strings.h"
#include "support/FakeAwaitingPriceRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeStorage.h"

namespace cartavo::data {
namespace {

using domain::ItemCondition;
using testing::RecordedRequest;
namespace ebay = testing::ebay;
namespace guide = testing::pricecharting;

const domain::RecognizedGame CHRONO{.title = "Chrono Trigger", .platform = "Super Nintendo"};
const std::string BARCODE = "045496830373";

std::string item(std::string title, std::string price, std::optional<std::string> url,
                 std::optional<std::string> shipping = std::nullopt, std::string currency = "USD") {
    return ebay::itemJson({.title = std::move(title),
                           .price = std::move(price),
                           .currency = std::move(currency),
                           .url = std::move(url),
                           .shipping = std::move(shipping)});
}

// Found by the barcode: only parts, junk, rom hacks and the condition are judged.
const std::vector<std::string> BY_BARCODE{
    item("Chrono Trigger SNES", "150.00", "b1", "5.00"),                   // LOOSE 15500
    item("Chrono Trigger Super Nintendo Cartridge Only", "160.00", "b2"),  // LOOSE 16000
    item("Chrono Trigger SNES Reproduction", "30.00", "b3"),               // junk
    item("Chrono Trigger CIB", "400.00", "b4"),                            // CIB 40000
    ebay::itemJson({.title = "Chrono Trigger SNES",
                    .price = "200.00",
                    .url = "b5",
                    .condition = "New",
                    .conditionId = "1000"}),                           // new, not sealed
    item("Chrono Trigger Factory Sealed", "2500.00", "b6"),            // NEW 250000
    item("Chrono Trigger SNES", "150,00", "b7"),                       // unreadable price
    item("Chrono Trigger Game Boy", "140.00", "b8"),                   // LOOSE 14000
    item("Chrono Trigger SNES", "190.00", "b9", std::nullopt, "CAD"),  // other currency
    item("Chrono Trigger SNES for parts", "20.00", "b10"),             // junk
};

const std::vector<std::string> BY_TITLE{
    item("Chrono Trigger SNES", "150.00", "b1"),                            // the barcode's b1
    item("Chrono Trigger Super Nintendo", "145.00", "t2"),                  // LOOSE 14500
    item("Chrono Trigger SNES Authentic", "155.00", "t3", "4.50"),          // LOOSE 15950
    item("Chrono Trigger SNES Tested", "170.00", "t4"),                     // LOOSE 17000
    item("Chrono Trigger SNES cart only", "135.00", "t5"),                  // LOOSE 13500
    item("Chrono Trigger SNES", "12.00", "t6"),                             // LOOSE 1200, cheap
    item("Chrono Trigger SNES", "600.00", "t7"),                            // LOOSE 60000, outlier
    item("Chrono Cross PlayStation", "40.00", "t8"),                        // other platform
    item("Chrono Trigger DS", "35.00", "t9"),                               // other platform
    item("Chrono Trigger SNES PAL", "120.00", "t10"),                       // region
    item("Chrono Trigger Crimson Echoes SNES", "25.00", "t11"),             // rom hack
    item("Chrono Trigger Strategy Guide", "30.00", "t12"),                  // junk
    item("Chrono Trigger SNES Box Only", "90.00", "t13"),                   // junk
    item("Chrono Trigger SNES Complete in Box", "420.00", "t14"),           // CIB 42000
    item("Chrono Trigger SNES CIB with manual", "380.00", "t15", "10.00"),  // CIB 39000
    item("Chrono Trigger Super Nintendo boxed", "450.00", "t16"),           // CIB 45000
    item("Chrono Trigger SNES Custom Case", "50.00", "t17"),                // junk
    item("Secret of Mana SNES", "60.00", "t18"),                            // other game
    item("Chrono Trigger SNES Japan import", "80.00", "t19"),               // region
    item("Chrono Trigger SNES Lot", "300.00", "t20"),                       // junk
    R"({"title":"Chrono Trigger SNES","itemWebUrl":"t21"})",                // no price
    item("Chrono Trigger SNES sealed", "2400.00", "t22"),                   // NEW 240000
    item("Chrono Trigger SNES Brand New", "900.00", "t23"),                 // new, not sealed
    // Its shipping is in another currency than its price: it counts without shipping.
    ebay::itemJson({.title = "Chrono Trigger SNES Loose",
                    .price = "148.00",
                    .url = "t24",
                    .shipping = "3.00",
                    .shippingCurrency = "CAD"}),                        // LOOSE 14800
    item("Chrono Trigger SNES", "165.00", "t25", std::nullopt, "GBP"),  // other currency
    item("Chrono Trigger SNES Wie Neu", "158.00", "t26"),               // LOOSE 15800
    item("Chrono Trigger SNES", "152.00", "t27"),                       // LOOSE 15200
    item("Final Fantasy III SNES", "70.00", "t28"),                     // other game
    item("Chrono Trigger SNES Cartridge", "149.99", "t29"),             // LOOSE 14999
    R"({"title":"Chrono Trigger SNES","price":{"value":"151.00"}})",    // no currency
};

class PriceScanEndToEndTest : public ::testing::Test {
protected:
    PriceScanEndToEndTest() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        s.ebayServer.handle("GET", std::string(ebay::SEARCH_PATH), [](const RecordedRequest& r) {
            return ebay::searchReplyOf(r.parameter("gtin") ? BY_BARCODE : BY_TITLE);
        });
        s.guideServer.answer("GET", std::string(guide::PRODUCT_PATH),
                             guide::productReply({.name = "Chrono Trigger",
                                                  .console = "Super Nintendo",
                                                  .loose = 16000,
                                                  .cib = 41000,
                                                  .sealed = 230000}));
    }

    // Stores a scan of the game waiting for a price and prices it.
    std::pair<std::optional<domain::ScanPrice>, domain::ScannedGame> priceScan(
        std::optional<ItemCondition> detected) {
        const int64_t id = history.put(domain::ScannedGame{.recognizedGame = CHRONO,
                                                           .scannedAt = clock.now(),
                                                           .detectedCondition = detected,
                                                           .barcode = BARCODE});
        awaiting.put({id});
        const auto price = useCase.invoke(*history.getById(id));
        return {price, *history.getById(id)};
    }

    MarketServices s;
    util::ManualClock clock{util::Instant::fromEpochSeconds(1'750'000'000)};
    testing::FakeStorage storage{clock};
    testing::FakeScannedGameRepository history{storage};
    testing::FakeAwaitingPriceRepository awaiting;
    domain::PriceScanUseCase useCase{s.pricing, domain::SavePriceSnapshotUseCase(history, clock),
                                     domain::AwaitingPriceUseCase(awaiting, s.keys)};
};

// Loose: b1 15500, b2 16000, b8 14000, then the title's t2 14500, t3 15950, t4 17000, t5 13500,
// t6 1200, t7 60000, t24 14800, t26 15800, t27 15200, t29 14999: 13 listings (t1 is b1 again).
// Their median 15200 is above 40 dollars, so those below 0.4 x 15200 = 6080 go: t6. Of the other
// 12, q1 = 14500 + 0.75 x 300 = 14725 and q3 = 15950 + 0.25 x 50 = 15962.5; the fences at
// 1.5 x 1237.5 beyond them (12868.75, 17818.75) leave out t7. The 11 kept have the median 15200:
// 0.95 x 15200 = 14440, rounded to 144 dollars, less one cent: 14399. Loose has the most listings,
// so it is the default condition of a scan without a detected one.
TEST_F(PriceScanEndToEndTest, AScanWithoutConditionGetsTheLooseListPrice) {
    const auto [price, scan] = priceScan(std::nullopt);

    EXPECT_EQ(price, (domain::ScanPrice{.cents = 14399, .currency = "USD"}));
    EXPECT_EQ(scan.priceSnapshot, (domain::PriceSnapshot{.cents = 14399,
                                                         .condition = ItemCondition::LOOSE,
                                                         .pricedAt = clock.now(),
                                                         .currency = "USD"}));
    EXPECT_FALSE(awaiting.ids().contains(scan.id));
    EXPECT_EQ(s.ebaySearches(), 2u);   // by barcode and by title, at once
    EXPECT_EQ(s.guideRequests(), 1u);  // the barcode found the product
}

// Complete: b4 40000, t14 42000, t15 39000, t16 45000. The median of the four is 41000; neither
// filter removes one (the fences lie at 35250 and 47250). 0.95 x 41000 = 38950, rounded half up
// to 390 dollars: 38999.
TEST_F(PriceScanEndToEndTest, AScanDetectedCompleteGetsTheCompleteListPrice) {
    const auto [price, scan] = priceScan(ItemCondition::CIB);
    EXPECT_EQ(price, (domain::ScanPrice{.cents = 38999, .currency = "USD"}));
    EXPECT_EQ(scan.priceSnapshot->condition, ItemCondition::CIB);
}

// New: only b6 and t22 (fewer than three), so the guide's new price of 2300 dollars decides:
// 229999.
TEST_F(PriceScanEndToEndTest, AScanDetectedNewFallsBackOnTheGuide) {
    const auto [price, scan] = priceScan(ItemCondition::NEW);
    EXPECT_EQ(price, (domain::ScanPrice{.cents = 229999, .currency = "USD"}));
    EXPECT_EQ(scan.priceSnapshot->condition, ItemCondition::NEW);
}

}  // namespace
}  // namespace cartavo::data
