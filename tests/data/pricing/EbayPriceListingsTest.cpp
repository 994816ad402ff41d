// eBay's amounts in cents, and search answers turned into price listings.

#include "data/pricing/EbayPriceListings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "i18n/Strings.h"

namespace cartavo::data {
namespace {

TEST(EbayPriceListingsTest, PriceToCentsReadsDigitsOnly) {
    struct Case {
        const char* text;
        std::optional<int64_t> cents;
    };
    const Case cases[] = {
        {"12.3", 1230},
        {"12.345", 1234},  // further digits dropped, not rounded
        {"12.", 1200},
        {"7", 700},
        {" 7.5 ", 750},
        {"0.99", 99},
        {"007.05", 705},
        {"92233720368547758.07", INT64_MAX},
        {"92233720368547758.08", std::nullopt},  // beyond 64 bits
        {"92233720368547759", std::nullopt},
        {"12.3456789012345678901234567890", 1234},
        {".5", std::nullopt},
        {"1,234.56", std::nullopt},
        {"12.3.4", std::nullopt},
        {"12.34.5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        // A sign on either side reads as no amount, never as a negative or shifted one.
        {"-1.50", std::nullopt},
        {"+1.50", std::nullopt},
        {"12.-5", std::nullopt},
        {"12.+5", std::nullopt},
        {"1e3", std::nullopt},
        {"12. 5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(priceToCents(c.text), c.cents) << '"' << c.text << '"';
}

TEST(EbayPriceListingsTest, ListingsKeepTheAnswersOrderAndSkipWhatCannotCount) {
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    const domain::RecognizedGame game{.title = "Tetris", .platform = "Game Boy"};
    EbayBrowseResponse response;
    auto item = [](std::string title, std::string value, std::string currency = "USD") {
        return EbayItemSummary{.title = std::move(title),
                               .price = EbayMoney{std::move(value), std::move(currency)}};
    };
    response.itemSummaries = {
        item("Tetris Game Boy", "-1.50"),                 // unreadable price
        EbayItemSummary{.price = EbayMoney{"5", "USD"}},  // no title
        item("Tetris Attack Game Boy", "9.00"),           // another game
        item("Tetris Game Boy", "9.00", "CAD"),           // another currency
        item("Tetris Game Boy", "6.00"),
        item("Tetris Game Boy CIB", "25.00"),
    };
    response.itemSummaries[4].condition = "Used";
    response.itemSummaries[4].itemWebUrl = "https://www.ebay.com/itm/5";
    response.itemSummaries[4].image = EbayImage{"https://i.ebayimg.com/5.jpg"};
    response.itemSummaries[4].shippingOptions = {
        EbayShippingOption{.shippingCost = EbayMoney{"3.99", "USD"}},
        EbayShippingOption{.shippingCost = EbayMoney{"0.00", "USD"}}};
    response.itemSummaries[5].shippingOptions = {EbayShippingOption{}};

    const auto listings = toPriceListings(response, game, false, "USD");

    ASSERT_EQ(listings.size(), 2u);
    EXPECT_EQ(listings[0], (domain::PriceListing{.source = domain::Source::EBAY,
                                                 .condition = "Used",
                                                 .priceCents = 600,
                                                 .currency = "USD",
                                                 .url = "https://www.ebay.com/itm/5",
                                                 .title = "Tetris Game Boy",
                                                 .itemCondition = domain::ItemCondition::LOOSE,
                                                 .shippingCents = 399,
                                                 .imageUrl = "https://i.ebayimg.com/5.jpg"}));
    EXPECT_EQ(listings[1].itemCondition, domain::ItemCondition::CIB);
    EXPECT_EQ(listings[1].condition, "Unknown");
    EXPECT_EQ(listings[1].shippingCents, std::nullopt);  // a first option without a cost

    const auto byBarcode = toPriceListings(response, game, true, "USD");
    ASSERT_EQ(byBarcode.size(), 3u);  // the other game is not judged by its title
    EXPECT_TRUE(byBarcode[0].matchedByBarcode);
}

}  // namespace
}  // namespace cartavo::data
