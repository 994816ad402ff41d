// One game priced from both sources at once against a fake eBay and a fake price guide.

#include "data/pricing/PricingRepositoryImpl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "data/pricing/MarketServices.h"
#include "i18n/Strings.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using domain::ItemCondition;
using domain::Market;
using domain::PriceListing;
using domain::PricingFailure;
using domain::Source;
using testing::CannedAnswer;
using testing::RecordedRequest;
namespace ebay = testing::ebay;
namespace guide = testing::pricecharting;

const domain::RecognizedGame MARIO{.title = "Super Mario Bros.", .platform = "NES"};
const std::string SEARCH{ebay::SEARCH_PATH};
const std::string PRODUCT{guide::PRODUCT_PATH};

class PricingRepositoryImplTest : public ::testing::Test {
protected:
    PricingRepositoryImplTest() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    }
    ~PricingRepositoryImplTest() override {
        EXPECT_TRUE(s.ebayServer.unexpected().empty()) << s.ebayServer.unexpected().front();
        EXPECT_TRUE(s.guideServer.unexpected().empty()) << s.guideServer.unexpected().front();
    }

    [[nodiscard]] std::vector<std::optional<std::string>> urls(
        const std::vector<PriceListing>& listings) const {
        std::vector<std::optional<std::string>> out;
        for (const PriceListing& l : listings) out.push_back(l.url);
        return out;
    }

    MarketServices s;
};

TEST_F(PricingRepositoryImplTest, AMarketWithoutAPriceGuideAsksEbayOnly) {
    s.market = Market::GERMANY;
    s.ebayServer.answer(
        "GET", SEARCH,
        ebay::searchReply({{.title = "Super Mario Bros NES Modul", .price = "19,90"},
                           {.title = "Super Mario Bros NES Modul",
                            .price = "19.90",
                            .currency = "EUR",
                            .url = "https://www.ebay.de/itm/1",
                            .condition = "Gebraucht"}}));

    const domain::GamePricing answer = s.pricing.pricesFor(MARIO, "045496630119");

    EXPECT_EQ(s.guideKeyAsked(), 0u);
    EXPECT_EQ(s.guideRequests(), 0u);
    EXPECT_TRUE(answer.priceChartingPrices.empty());
    EXPECT_EQ(answer.notConfigured, std::set<Source>{Source::PRICE_CHARTING});
    EXPECT_TRUE(answer.failures.empty());
    EXPECT_EQ(answer.market, Market::GERMANY);
    ASSERT_EQ(answer.ebayListings.size(), 1u);
    EXPECT_EQ(answer.ebayListings[0].priceCents, 1990);
    EXPECT_EQ(answer.ebayListings[0].currency, "EUR");
    for (const RecordedRequest& r : s.ebayServer.requestsTo(SEARCH)) {
        EXPECT_EQ(r.header("X-EBAY-C-MARKETPLACE-ID"), "EBAY_DE");
    }
}

TEST_F(PricingRepositoryImplTest, NeitherSourceConfiguredSendsNothing) {
    s.keys.setKeys(domain::ApiKeys{.ebayAppId = "app", .priceCharting = "  "});
    const domain::GamePricing answer = s.pricing.pricesFor(MARIO, "045496630119");
    EXPECT_EQ(answer, (domain::GamePricing{.notConfigured = {Source::PRICE_CHARTING, Source::EBAY},
                                           .market = Market::US}));
    EXPECT_TRUE(s.ebayServer.requests().empty());
    EXPECT_TRUE(s.guideServer.requests().empty());
}

TEST_F(PricingRepositoryImplTest, AnEbayRateLimitIsLimitedWhileTheGuidePricesStay) {
    s.ebayServer.rateLimited("GET", SEARCH, "");
    s.guideServer.answer("GET", PRODUCT,
                         guide::productReply({.name = "Super Mario Bros.",
                                              .console = "NES",
                                              .loose = 1500,
                                              .cib = 6000,
                                              .sealed = 0,
                                              .graded = 90000}));

    const domain::GamePricing answer = s.pricing.pricesFor(MARIO, std::nullopt);

    EXPECT_TRUE(answer.ebayListings.empty());
    EXPECT_EQ(
        answer.failures,
        (std::vector<PricingFailure>{{.source = Source::EBAY,
                                      .reason = "request limit reached, try again in about 5 min",
                                      .limited = true}}));
    EXPECT_TRUE(answer.notConfigured.empty());
    const std::string title = "Super Mario Bros. \u2014 NES";
    EXPECT_EQ(answer.priceChartingPrices,
              (std::vector<PriceListing>{{.source = Source::PRICE_CHARTING,
                                          .condition = "Loose",
                                          .priceCents = 1500,
                                          .currency = "USD",
                                          .title = title,
                                          .itemCondition = ItemCondition::LOOSE},
                                         {.source = Source::PRICE_CHARTING,
                                          .condition = "Complete in Box",
                                          .priceCents = 6000,
                                          .currency = "USD",
                                          .title = title,
                                          .itemCondition = ItemCondition::CIB},
                                         {.source = Source::PRICE_CHARTING,
                                          .condition = "New",
                                          .priceCents = 0,
                                          .currency = "USD",
                                          .title = title,
                                          .itemCondition = ItemCondition::NEW},
                                         {.source = Source::PRICE_CHARTING,
                                          .condition = "Graded",
                                          .priceCents = 90000,
                                          .currency = "USD",
                                          .title = title}}));
    // No barcode: each source was asked by the search text alone.
    const auto guideSent = s.guideServer.requestsTo(PRODUCT);
    ASSERT_EQ(guideSent.size(), 1u);
    EXPECT_EQ(guideSent[0].parameters, (std::vector<std::pair<std::string, std::string>>{
                                           {"t", "PC-KEY"}, {"q", "Super Mario Bros. NES"}}));
    EXPECT_EQ(s.ebayServer.requestsTo(SEARCH).at(0).parameter("q"), "Super Mario Bros. NES");
}

TEST_F(PricingRepositoryImplTest, AFailingGuideIsAFailureOfItsOwn) {
    s.ebayServer.answer("GET", SEARCH, ebay::searchReply({}));
    s.guideServer.answer("GET", PRODUCT, guide::errorReply(200, "Invalid access token"));
    const domain::GamePricing answer = s.pricing.pricesFor(MARIO, std::nullopt);
    EXPECT_EQ(answer.failures, (std::vector<PricingFailure>{{.source = Source::PRICE_CHARTING,
                                                             .reason = "Invalid access token"}}));
    EXPECT_TRUE(answer.priceChartingPrices.empty());
}

TEST_F(PricingRepositoryImplTest, BarcodeAndTitleListingsAreMergedByAddress) {
    s.ebayServer.handle("GET", SEARCH, [](const RecordedRequest& r) {
        if (r.parameter("gtin")) {
            return ebay::searchReply(
                {{.title = "Mario NES", .price = "10.00", .url = "A"},
                 {.title = "Super Mario Bros", .price = "11.00", .url = "B", .shipping = "3.50"}});
        }
        return ebay::searchReply(
            {{.title = "Super Mario Bros NES", .price = "12.00", .url = "A"},
             {.title = "Super Mario Bros NES CIB", .price = "40.00", .url = "C"},
             {.title = "Super Mario Bros. 3 NES", .price = "30.00", .url = "D"},
             {.title = "Super Mario Bros NES loose", .price = "13.00"}});
    });
    // The code is unknown to the guide: the search text finds the product.
    s.guideServer.handle("GET", PRODUCT, [](const RecordedRequest& r) {
        if (r.parameter("upc")) return guide::errorReply(404, "No such product");
        return guide::productReply({.name = "Super Mario Bros.", .loose = 1800});
    });

    const domain::GamePricing answer = s.pricing.pricesFor(MARIO, "045496630119");

    EXPECT_EQ(urls(answer.ebayListings),
              (std::vector<std::optional<std::string>>{"A", "B", "C", std::nullopt}));
    EXPECT_TRUE(answer.ebayListings[0].matchedByBarcode);
    EXPECT_EQ(answer.ebayListings[1].shippingCents, 350);
    EXPECT_FALSE(answer.ebayListings[2].matchedByBarcode);
    EXPECT_EQ(answer.ebayListings[2].itemCondition, ItemCondition::CIB);
    EXPECT_EQ(answer.ebayListings[3].condition, "Unknown");
    ASSERT_EQ(answer.priceChartingPrices.size(), 1u);
    EXPECT_EQ(answer.priceChartingPrices[0].title, "Super Mario Bros.");
    EXPECT_FALSE(answer.priceChartingPrices[0].matchedByBarcode);
    const auto guideSent = s.guideServer.requestsTo(PRODUCT);
    ASSERT_EQ(guideSent.size(), 2u);
    EXPECT_EQ(guideSent[0].parameter("upc"), "045496630119");
    EXPECT_TRUE(answer.failures.empty());
}

TEST_F(PricingRepositoryImplTest, AFailedBarcodeSearchCostsOnlyItsListings) {
    s.ebayServer.handle("GET", SEARCH, [](const RecordedRequest& r) {
        if (r.parameter("gtin")) return CannedAnswer::json(500, "{}");
        return ebay::searchReply({{.title = "Super Mario Bros NES", .price = "12.00", .url = "A"}});
    });
    s.guideServer.answer("GET", PRODUCT, guide::productReply({}));
    const domain::GamePricing answer = s.pricing.pricesFor(MARIO, "045496630119");
    EXPECT_EQ(urls(answer.ebayListings), (std::vector<std::optional<std::string>>{"A"}));
    EXPECT_TRUE(answer.failures.empty());
    EXPECT_TRUE(answer.priceChartingPrices.empty());  // a product without prices
    EXPECT_EQ(s.guideRequests(), 1u);                 // the code found it
}

TEST_F(PricingRepositoryImplTest, OnlyAmountsInTheMarketsCurrencyAreKept) {
    // The market changed while the call ran: eBay already searches the Canadian marketplace.
    s.ebayFollowsMarket = false;
    s.ebayMarket = Market::CANADA;
    s.ebayServer.answer(
        "GET", SEARCH,
        ebay::searchReply(
            {{.title = "Super Mario Bros NES", .price = "20.00", .currency = "CAD", .url = "cad"},
             {.title = "Super Mario Bros NES",
              .price = "15.00",
              .url = "usd",
              .shipping = "5.00",
              .shippingCurrency = "CAD"}}));
    s.guideServer.answer("GET", PRODUCT, guide::productReply({.loose = 1500}));

    const domain::GamePricing answer = s.pricing.pricesFor(MARIO, std::nullopt);

    ASSERT_EQ(answer.ebayListings.size(), 1u);
    EXPECT_EQ(answer.ebayListings[0].url, "usd");
    EXPECT_EQ(answer.ebayListings[0].shippingCents, std::nullopt);
    EXPECT_EQ(answer.ebayListings[0].totalCents(), 1500);
    EXPECT_EQ(answer.market, Market::US);
}

TEST_F(PricingRepositoryImplTest, AGameWithoutRegionIsJudgedInTheMarketsRegion) {
    s.market = Market::UK;
    const domain::RecognizedGame sonic{.title = "Sonic the Hedgehog", .platform = "Sega Genesis"};
    s.ebayServer.answer("GET", SEARCH,
                        ebay::searchReply({{.title = "Sonic the Hedgehog Mega Drive",
                                            .price = "8.00",
                                            .currency = "GBP",
                                            .url = "pal"},
                                           {.title = "Sonic the Hedgehog Genesis USA",
                                            .price = "9.00",
                                            .currency = "GBP",
                                            .url = "us"}}));

    EXPECT_EQ(urls(s.pricing.pricesFor(sonic, std::nullopt).ebayListings),
              (std::vector<std::optional<std::string>>{"pal"}));
    EXPECT_EQ(s.ebayServer.requestsTo(SEARCH).at(0).parameter("q"),
              "Sonic the Hedgehog Sega Mega Drive");

    domain::RecognizedGame american = sonic;
    american.region = "USA";
    s.clock.advance(10min);  // past the memo
    EXPECT_EQ(urls(s.pricing.pricesFor(american, std::nullopt).ebayListings),
              (std::vector<std::optional<std::string>>{"us"}));
}

TEST_F(PricingRepositoryImplTest, BothSourcesAreAskedAtOnce) {
    // Each source answers only once the other has been asked, or fails after five seconds.
    s.guideServer.handle("GET", PRODUCT, [this](const RecordedRequest&) {
        if (!s.ebayServer.waitForRequests(2, 5s)) return CannedAnswer::json(500, "{}");
        return guide::productReply({.loose = 1500});
    });
    s.ebayServer.handle("GET", SEARCH, [this](const RecordedRequest&) {
        if (!s.guideServer.waitForRequests(1, 5s)) return CannedAnswer::json(500, "{}");
        return ebay::searchReply({{.title = "Super Mario Bros NES", .price = "12.00"}});
    });

    const domain::GamePricing answer = s.pricing.pricesFor(MARIO, std::nullopt);

    EXPECT_TRUE(answer.failures.empty());
    EXPECT_EQ(answer.priceChartingPrices.size(), 1u);
    EXPECT_EQ(answer.ebayListings.size(), 1u);
}

TEST_F(PricingRepositoryImplTest, CancellingRecordsNoFailureAndClosesTheConnections) {
    s.ebayServer.trickle("GET", SEARCH, 20ms);
    s.guideServer.trickle("GET", PRODUCT, 20ms);
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    const auto priced = scope.async([this] { return s.pricing.pricesFor(MARIO, std::nullopt); });
    ASSERT_TRUE(s.ebayServer.waitForRequests(2, 5s));
    ASSERT_TRUE(s.guideServer.waitForRequests(1, 5s));

    scope.cancel();

    EXPECT_THROW((void)priced.await(), util::CancelledElsewhere);
    EXPECT_TRUE(s.ebayServer.waitForClosedConnections(1, 5s));
    EXPECT_TRUE(s.guideServer.waitForClosedConnections(1, 5s));
}

TEST_F(PricingRepositoryImplTest, AFailingKeyCheckEndsTheCall) {
    testing::FakeApiKeyRepository unset;  // keys() refuses: no keys set up
    PriceChartingApi noKeys{*s.http, [&] { return unset.keys().priceCharting; },
                            s.guideServer.baseUrl()};
    PricingRepositoryImpl pricing{noKeys, s.ebay, [] {
                                      return Market::US;
                                  }};
    s.ebayServer.answer("GET", SEARCH, ebay::searchReply({}));
    EXPECT_THROW((void)pricing.pricesFor(MARIO, std::nullopt), std::exception);
}

}  // namespace
}  // namespace cartavo::data
