#include "presentation/gamedetail/PricePageTexts.h"

#include <gtest/gtest.h>

#include "domain/model/AppLanguage.h"
#include "domain/model/VerifyLinks.h"
#include "i18n/Strings.h"
#include "presentation/gamedetail/PricingTexts.h"
#include "presentation/gamedetail/SharedPriceText.h"

namespace cartavo::presentation {
namespace {

using domain::ItemCondition;
using domain::Market;
using domain::SuggestionBasis;

const i18n::AppStrings& english() {
    return i18n::Strings::forLanguage(domain::AppLanguage::ENGLISH, std::nullopt);
}
const i18n::AppStrings& german() {
    return i18n::Strings::forLanguage(domain::AppLanguage::GERMAN, std::nullopt);
}

TEST(SharedPriceTextTest, ReadsAsOneSentence) {
    const domain::PriceSuggestion fromListings{.listCents = 2499,
                                               .basis = SuggestionBasis::EBAY_LISTINGS};
    struct Case {
        const char* name;
        domain::RecognizedGame game;
        domain::PriceSuggestion suggestion;
        const i18n::AppStrings& strings;
        std::string expected;
    };
    const Case cases[] = {
        {"the-example",
         {.title = "Super Mario World", .platform = "Super Nintendo Entertainment System"},
         fromListings,
         english(),
         "Super Mario World (SNES) \u2013 Loose: about $25 on eBay"},
        // A blank console has no short name, so no parentheses.
        {"blank-console",
         {.title = "  Super Mario World ", .platform = "  "},
         fromListings,
         english(),
         "Super Mario World \u2013 Loose: about $25 on eBay"},
        {"under-ten-units",
         {.title = "Tetris", .platform = ""},
         {.listCents = 999, .basis = SuggestionBasis::EBAY_LISTINGS},
         english(),
         "Tetris \u2013 Loose: about $9.99 on eBay"},
        // The guide's name stays as it is in every language.
        {"guide-in-german",
         {.title = "Tetris", .platform = ""},
         {.listCents = 2499, .basis = SuggestionBasis::PRICE_GUIDE},
         german(),
         ""},
    };
    for (const Case& c : cases) {
        const std::string shared =
            sharedPriceText(c.game, ItemCondition::LOOSE, c.suggestion, Market::US, c.strings);
        if (c.expected.empty()) {
            EXPECT_NE(shared.find("PriceCharting"), std::string::npos) << c.name << ": " << shared;
        } else {
            EXPECT_EQ(shared, c.expected) << c.name;
        }
    }
}

TEST(SharedPriceTextTest, PastedPricesFollowTheCurrencyNotTheLanguage) {
    EXPECT_EQ(pastedPrice(123456, "EUR"), "1.234,56");
    for (const char* currency : {"USD", "CAD", "GBP", "AUD"}) {
        EXPECT_EQ(pastedPrice(123456, currency), "1,234.56") << currency;
    }
    EXPECT_EQ(pastedPrice(5, "USD"), "0.05");

    const domain::ListingDraft draft{.title = std::string(80, 'x'),
                                     .priceCents = 123456,
                                     .description = "Line",
                                     .currency = "EUR"};
    const ListingDraftTexts shown = listingDraft(draft, english());
    EXPECT_EQ(shown.titleLabel, "Title (80/80)");
    EXPECT_EQ(shown.price, QString::fromUtf8("\u20AC1,234.56"));
    EXPECT_EQ(shown.pastedPrice, "1.234,56");
    EXPECT_EQ(listingDraft({.title = "t", .currency = "USD"}, english()).price, "");
}

TEST(PricePageTextsTest, TheHeaderPiecesTogetherWhatIsKnown) {
    domain::CatalogGame match;
    match.releaseYear = 1999;
    match.igdbCoverImageId = "co1abc";
    struct Case {
        const char* name;
        domain::RecognizedGame game;
        std::optional<domain::CatalogGame> match;
        const char* subtitle;
        bool warning;
    };
    const Case cases[] = {
        {"recognised-year-wins",
         {.title = "T",
          .platform = "Sega Genesis",
          .region = "usa",
          .releaseYear = 1998,
          .confidence = 0.9f},
         match,
         "Sega Genesis \u2022 USA \u2022 1998",
         false},
        {"catalog-year",
         {.title = "T", .platform = "Sega Genesis", .confidence = 0.6f},
         match,
         "Sega Genesis \u2022 1999",
         false},
        {"console-alone",
         {.title = "T", .platform = "Sega Genesis", .confidence = 0.59f},
         std::nullopt,
         "Sega Genesis",
         true},
    };
    for (const Case& c : cases) {
        domain::ScannedGame scan{.recognizedGame = c.game};
        const GameHeaderTexts header = gameHeader(scan, c.match, Market::US, english());
        EXPECT_EQ(header.subtitle, QString::fromUtf8(c.subtitle)) << c.name;
        EXPECT_EQ(header.lowConfidence.isEmpty(), !c.warning) << c.name;
        EXPECT_EQ(header.cover.isEmpty(), !c.match) << c.name;
    }
    domain::ScannedGame scan{.recognizedGame = {.title = "T", .platform = "Sega Genesis"},
                             .barcode = "0123456789012"};
    const GameHeaderTexts pal = gameHeader(scan, std::nullopt, Market::UK, english());
    EXPECT_EQ(pal.subtitle, "Sega Mega Drive");
    EXPECT_EQ(pal.barcode, "Barcode 0123456789012");
    EXPECT_EQ(pal.photo, "");
}

// "No eBay selling fees" only where the market charges none; where it charges them, a price
// whose fees take nothing shows neither the net figure nor that line.
TEST(PricingTextsTest, TheNetFigureAndTheNoFeesLineFollowTheMarket) {
    struct Case {
        const char* name;
        std::optional<int64_t> net;
        bool chargesFees;
        bool showsNet;
        bool saysNoFees;
    };
    const Case cases[] = {
        {"fees-taken", 2000, true, true, false},
        {"no-fees-market", 2499, false, false, true},
        {"fees-that-take-nothing", 2499, true, false, false},
    };
    for (const Case& c : cases) {
        const PriceFigureTexts figures =
            priceFigures(2499, 1999, c.net, "USD", c.chargesFees, english());
        EXPECT_EQ(!figures.net.isEmpty(), c.showsNet) << c.name;
        EXPECT_EQ(figures.noFees, c.saysNoFees) << c.name;
    }
    const PriceFigureTexts net = priceFigures(2499, 1999, 2000, "USD", true, english());
    EXPECT_EQ(net.net, QString::fromUtf8("\u2248 $20.00"));
    EXPECT_EQ(net.youKeep, "You keep at $24.99");
}

TEST(PricingTextsTest, TheValueCardSaysWhatThePriceRestsOn) {
    const domain::PriceStats two{.count = 2, .lowCents = 1500, .medianCents = 2000};
    struct Case {
        const char* name;
        domain::ConditionPricing pricing;
        bool warns;
        const char* guide;
    };
    const Case cases[] = {
        {"few-listings",
         {.stats = two,
          .guideCents = 3000,
          .suggestion =
              domain::PriceSuggestion{.listCents = 1899, .basis = SuggestionBasis::EBAY_LISTINGS}},
         true,
         "PriceCharting guide: $30.00"},
        // A guide-based price never warns about listings, and is its own guide line.
        {"from-the-guide",
         {.stats = two,
          .guideCents = 3000,
          .suggestion =
              domain::PriceSuggestion{.listCents = 2999, .basis = SuggestionBasis::PRICE_GUIDE}},
         false,
         ""},
    };
    for (const Case& c : cases) {
        // The guide's price is in US dollars whatever the market's currency.
        const PriceCardTexts card = valueCard(c.pricing, "GBP", false, english());
        EXPECT_EQ(card.kind, "priced") << c.name;
        EXPECT_EQ(!card.fewListings.isEmpty(), c.warns) << c.name;
        EXPECT_EQ(card.guide, QString::fromUtf8(c.guide)) << c.name;
    }
    const PriceCardTexts none =
        valueCard({.condition = ItemCondition::CIB}, "USD", true, english());
    EXPECT_EQ(none.kind, "noPrice");
    EXPECT_EQ(none.noPrices, "No complete in box prices found");
}

TEST(PricingTextsTest, ChipsCountTheKeptListings) {
    domain::PriceAnalysis analysis;
    analysis.byCondition[ItemCondition::LOOSE] = {.stats = domain::PriceStats{.count = 4}};
    analysis.byCondition[ItemCondition::CIB] = {.condition = ItemCondition::CIB};
    analysis.byCondition[ItemCondition::NEW] = {.condition = ItemCondition::NEW};
    const QList<Choice> chips = conditionChips(&analysis, english());
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[0].label, QString::fromUtf8("Loose \u00B7 4"));
    EXPECT_EQ(chips[1].label, "Complete (CIB)");
    EXPECT_EQ(chips[2].key, "NEW");
    EXPECT_EQ(conditionChips(nullptr, english())[0].label, "Loose");
}

TEST(PricingTextsTest, NotesAndTheUnansweredCard) {
    domain::GamePricing pricing;
    pricing.failures = {{.source = domain::Source::PRICE_CHARTING, .reason = "timeout"},
                        {.source = domain::Source::EBAY, .reason = "429", .limited = true}};
    pricing.notConfigured = {domain::Source::EBAY};
    const QList<SourceNoteTexts> notes = sourceNotes(pricing, english());
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes[0].text, "PriceCharting failed to load: timeout");
    EXPECT_TRUE(notes[1].error);
    EXPECT_FALSE(notes[2].error);

    const util::TimeZone utc = util::TimeZone::utc();
    const util::Instant now = util::Instant::fromEpochSeconds(1'700'000'000);
    const PriceCardTexts limited = unansweredCard(pricing, std::nullopt, now, utc, english());
    EXPECT_EQ(limited.title, "eBay's request limit is reached");
    EXPECT_EQ(limited.line, QString::fromUtf8(english().price().pricedWhenLimitLifts().data()));
    const domain::PriceSnapshot last{
        .cents = 1999, .condition = ItemCondition::CIB, .pricedAt = now, .currency = "USD"};
    EXPECT_EQ(unansweredCard(pricing, last, now, utc, english()).line,
              QString::fromStdString(lastPriceLine(last, now, utc, english())));
}

TEST(PricingTextsTest, AComparableRowShowsItsTotal) {
    struct Case {
        const char* name;
        domain::PriceListing listing;
        const char* title;
        const char* details;
        const char* price;
        const char* url;
    };
    const Case cases[] = {
        {"paid-shipping",
         {.condition = "Used",
          .priceCents = 1000,
          .currency = "USD",
          .url = "https://www.ebay.com/itm/1",
          .title = "Zelda",
          .shippingCents = 350},
         "Zelda",
         "Used \u00B7 incl. $3.50 shipping",
         "$13.50",
         "https://www.ebay.com/itm/1"},
        {"untitled-barcode-match",
         {.condition = "Used",
          .priceCents = 1000,
          .currency = "USD",
          .url = "http://www.ebay.com/itm/2",
          .matchedByBarcode = true},
         "Used",
         "Used \u00B7 shipping not listed \u00B7 barcode match",
         "$10.00",
         ""},
        {"free-shipping",
         {.condition = "New", .priceCents = 500, .currency = "USD", .shippingCents = 0},
         "New",
         "New \u00B7 free shipping",
         "$5.00",
         ""},
    };
    for (const Case& c : cases) {
        const ComparableRowTexts row = comparableRow(c.listing, english());
        EXPECT_EQ(row.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(row.details, QString::fromUtf8(c.details)) << c.name;
        EXPECT_EQ(row.price, QString::fromUtf8(c.price)) << c.name;
        EXPECT_EQ(row.url, QString::fromUtf8(c.url)) << c.name;
    }
}

TEST(PricingTextsTest, OnlyHttpsLinksOpen) {
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://www.ebay.com/sch/i.html?_nkw=zelda", true},
        {"http://www.ebay.com/itm/1", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https:///no-host", false},
        {"//www.ebay.com/itm/1", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableLink(c.address), c.opens) << c.address;

    const VerifyLinkTexts us = verifyLinks("Pokémon Red Game Boy", Market::US);
    EXPECT_TRUE(us.ebay.contains("_nkw=Pok%C3%A9mon+Red+Game+Boy"));
    EXPECT_EQ(us.priceCharting,
              QString::fromStdString(domain::VerifyLinks::priceCharting("Pokémon Red Game Boy")));
    EXPECT_EQ(verifyLinks("Zelda", Market::GERMANY).priceCharting, "");
}

TEST(PricePageTextsTest, CopyRowsWordQuantityPaidAndChange) {
    const util::LocalDate today{2025, 6, 1};
    domain::OwnedItem single{.id = 1,
                             .condition = ItemCondition::LOOSE,
                             .pricePaidCents = 1500,
                             .valueCents = 2000,
                             .valueCurrency = "USD",
                             .pricePaidCurrency = "USD"};
    domain::OwnedItem three = single;
    three.id = 2;
    three.quantity = 3;
    domain::OwnedItem notesOnly{
        .id = 3, .condition = ItemCondition::CIB, .notes = "manual missing"};
    const domain::ValueChange flat{.since = {2025, 5, 1},
                                   .changeCents = 0,
                                   .currency = "USD",
                                   .points = {{.day = {2025, 5, 1}, .valueCents = 2000},
                                              {.day = {2025, 6, 1}, .valueCents = 2000}}};
    domain::ValueChange down = flat;
    down.changeCents = -300;
    down.points.resize(1);

    const QList<CopyRowTexts> rows =
        copyRows({single, three, notesOnly}, {{1, flat}, {2, down}}, today, english());
    ASSERT_EQ(rows.size(), 3);
    const CopyRowTexts& first = rows[0];
    EXPECT_EQ(first.title, "Loose");
    EXPECT_EQ(first.details, "paid $15.00");
    EXPECT_EQ(first.value, "$20.00");
    EXPECT_EQ(first.trend, 0);
    EXPECT_FALSE(first.change.isEmpty());
    EXPECT_EQ(first.points.size(), 2);

    const CopyRowTexts& second = rows[1];
    EXPECT_EQ(second.title, QString::fromUtf8("Loose\u00A0\u00D73"));
    EXPECT_EQ(second.details, "paid $15.00 each");
    EXPECT_EQ(second.value, "$60.00");
    EXPECT_EQ(second.trend, -1);
    EXPECT_TRUE(second.points.isEmpty());  // one point draws no chart

    const CopyRowTexts& third = rows[2];
    EXPECT_EQ(third.details, "manual missing");
    EXPECT_EQ(third.value, "");
    EXPECT_EQ(third.change, "");
}

TEST(PricePageTextsTest, CatalogFactsShowWhatTheCatalogKnows) {
    domain::CatalogGame bare;
    bare.mediaType = "Cartridge";
    bare.revisionNumber = "Rev 1";  // without a version: no version row
    bare.genres = " , ";
    const QList<CatalogFactTexts> onlyMedia = catalogFacts(bare, english());
    ASSERT_EQ(onlyMedia.size(), 1);
    EXPECT_EQ(onlyMedia[0].label, "Media");

    domain::CatalogGame full = bare;
    full.publisher = "Nintendo";
    full.version = "1.1";
    full.genres = "Platform, Adventure";
    const QList<CatalogFactTexts> facts = catalogFacts(full, english());
    ASSERT_EQ(facts.size(), 4);
    EXPECT_EQ(facts[1].value, "Platform, Adventure");
    EXPECT_EQ(facts[2].value, "1.1 Rev 1");
}

}  // namespace
}  // namespace cartavo::presentation
