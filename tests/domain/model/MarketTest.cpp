#include "domain/model/Market.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "domain/model/ItemCondition.h"

namespace cartavo::domain {
namespace {

TEST(MarketTest, TableInDeclarationOrder) {
    struct Row {
        Market market;
        const char* name;
        const char* label;
        const char* currency;
        const char* marketplace;
        const char* country;
        const char* host;
        const char* homeRegion;
        double feeRate;
        int64_t perOrderFee;
        bool guide;
        const char* language;
    };
    // clang-format off
    const Row rows[] = {
        {Market::US, "US", "United States", "USD", "EBAY_US", "US", "www.ebay.com", "NTSC-U", 0.1325, 40, true, "en"},
        {Market::CANADA, "CANADA", "Canada", "CAD", "EBAY_CA", "CA", "www.ebay.ca", "NTSC-U", 0.136, 40, false, "en"},
        {Market::UK, "UK", "United Kingdom", "GBP", "EBAY_GB", "GB", "www.ebay.co.uk", "PAL", 0.0, 0, false, "en"},
        {Market::AUSTRALIA, "AUSTRALIA", "Australia", "AUD", "EBAY_AU", "AU", "www.ebay.com.au", "PAL", 0.0, 0, false, "en"},
        {Market::GERMANY, "GERMANY", "Germany", "EUR", "EBAY_DE", "DE", "www.ebay.de", "PAL", 0.0, 0, false, "de"},
        {Market::FRANCE, "FRANCE", "France", "EUR", "EBAY_FR", "FR", "www.ebay.fr", "PAL", 0.0, 0, false, "fr"},
        {Market::ITALY, "ITALY", "Italy", "EUR", "EBAY_IT", "IT", "www.ebay.it", "PAL", 0.0, 0, false, "it"},
        {Market::SPAIN, "SPAIN", "Spain", "EUR", "EBAY_ES", "ES", "www.ebay.es", "PAL", 0.1192, 35, false, "es"},
    };
    // clang-format on
    ASSERT_EQ(entries<Market>.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(entries<Market>[i], r.market);
        EXPECT_EQ(ordinal(r.market), i);
        EXPECT_EQ(toString(r.market), r.name);
        const MarketProperties& p = properties(r.market);
        EXPECT_EQ(p.label, r.label);
        EXPECT_EQ(p.currency, r.currency);
        EXPECT_EQ(p.ebayMarketplaceId, r.marketplace);
        EXPECT_EQ(p.country, r.country);
        EXPECT_EQ(p.ebayHost, r.host);
        EXPECT_EQ(p.homeRegion, r.homeRegion);
        EXPECT_EQ(p.feeRate, r.feeRate);
        EXPECT_EQ(p.perOrderFeeCents, r.perOrderFee);
        EXPECT_EQ(p.hasPriceGuide, r.guide);
        EXPECT_EQ(p.listingLanguage, r.language);
    }
    EXPECT_EQ(LEGACY_CURRENCY, "USD");
    EXPECT_EQ(DEFAULT<Market>, Market::US);
}

TEST(MarketTest, ItemConditionsInDeclarationOrder) {
    ASSERT_EQ(entries<ItemCondition>.size(), 3u);
    EXPECT_EQ(entries<ItemCondition>[0], ItemCondition::LOOSE);
    EXPECT_EQ(entries<ItemCondition>[1], ItemCondition::CIB);
    EXPECT_EQ(entries<ItemCondition>[2], ItemCondition::NEW);
    EXPECT_EQ(properties(ItemCondition::LOOSE).label, "Loose");
    EXPECT_EQ(properties(ItemCondition::CIB).label, "Complete in box");
    EXPECT_EQ(properties(ItemCondition::NEW).label, "New / sealed");
    EXPECT_EQ(toString(ItemCondition::CIB), "CIB");
    EXPECT_EQ(entryNamed<ItemCondition>("NEW"), ItemCondition::NEW);
    EXPECT_EQ(entryNamed<ItemCondition>("new"), std::nullopt);
}

TEST(MarketTest, ValuesOutsideTheTableReadTheDefaultRow) {
    // Only a cast of a stored or corrupted number can make these; a lookup must not run past
    // the table.
    const auto bogusMarket = static_cast<Market>(200);
    EXPECT_FALSE(isEntry(bogusMarket));
    EXPECT_EQ(properties(bogusMarket).currency, "USD");
    EXPECT_EQ(toString(bogusMarket), "#200");
    EXPECT_EQ(nameOf(bogusMarket), "");
    EXPECT_EQ(properties(static_cast<ItemCondition>(3)).label, "Loose");
}

TEST(MarketTest, FeesAndPolicy) {
    const PricingPolicy spain = pricingPolicy(Market::SPAIN);
    EXPECT_EQ(spain.undercutFraction, 0.05);
    EXPECT_EQ(spain.feeRate, 0.1192);
    EXPECT_EQ(spain.fixedFeeCents, 35);
    EXPECT_EQ(spain.minComparables, 3);
    for (Market m : entries<Market>) {
        const bool fees = m == Market::US || m == Market::CANADA || m == Market::SPAIN;
        EXPECT_EQ(chargesSellingFees(m), fees) << toString(m);
    }
}

TEST(MarketTest, LocalConsoleName) {
    struct Case {
        const char* name;
        Market market;
        const char* platform;
        const char* expected;
    };
    const Case cases[] = {
        {"alias", Market::GERMANY, "Sega Genesis", "Sega Mega Drive"},
        {"short alias", Market::GERMANY, "genesis", "Sega Mega Drive"},
        {"capitals and blanks", Market::GERMANY, "  SEGA GENESIS  ", "Sega Mega Drive"},
        {"hyphen for blank", Market::GERMANY, "Sega-Genesis", "Sega Mega Drive"},
        {"sega cd", Market::FRANCE, "Sega CD", "Sega Mega-CD"},
        {"sega cd in one word", Market::FRANCE, "SegaCD", "Sega Mega-CD"},
        {"super nintendo", Market::UK, "Super Nintendo Entertainment System", "Super Nintendo"},
        {"nes", Market::AUSTRALIA, "Nintendo Entertainment System", "NES"},
        {"us keeps aliases", Market::US, "Sega Genesis", "Sega Genesis"},
        {"canada keeps aliases", Market::CANADA, "genesis", "genesis"},
        {"no alias keeps blanks", Market::ITALY, "  Nintendo 64 ", "  Nintendo 64 "},
        {"empty", Market::SPAIN, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localConsoleName(c.market, c.platform), c.expected) << c.name;
    }
}

TEST(MarketTest, SearchQuery) {
    EXPECT_EQ(searchQuery(Market::ITALY, "  Sonic the Hedgehog ", "Genesis"),
              "Sonic the Hedgehog Sega Mega Drive");
    EXPECT_EQ(searchQuery(Market::US, "  Sonic the Hedgehog ", "Genesis"),
              "Sonic the Hedgehog Genesis");
    EXPECT_EQ(searchQuery(Market::US, " Sonic ", ""), "Sonic");
    EXPECT_EQ(searchQuery(Market::GERMANY, "", " genesis "), "Sega Mega Drive");
    EXPECT_EQ(searchQuery(Market::UK, "Sonic", "  N64  "), "Sonic N64");
}

TEST(MarketTest, ForCountryAndFromName) {
    struct Case {
        const char* name;
        std::optional<std::string_view> code;
        std::optional<Market> expected;
    };
    const Case cases[] = {
        {"lower gb", "gb", Market::UK},    {"gb with blanks", "  GB ", Market::UK},
        {"uk alias", "uk", Market::UK},    {"us", "us", Market::US},
        {"canada", "CA", Market::CANADA},  {"spain", "es", Market::SPAIN},
        {"no market", "BR", std::nullopt}, {"empty", "", std::nullopt},
        {"blank", "   ", std::nullopt},    {"null", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(forCountry(c.code), c.expected) << c.name;

    EXPECT_EQ(fromName<Market>("SPAIN"), Market::SPAIN);
    EXPECT_EQ(fromName<Market>("UK"), Market::UK);
    EXPECT_EQ(fromName<Market>("spain"), Market::US);
    EXPECT_EQ(fromName<Market>(""), Market::US);
    EXPECT_EQ(fromName<Market>(std::nullopt), Market::US);
}

}  // namespace
}  // namespace cartavo::domain
