// The price guide's product API against a fake guide.

#include "data/pricing/pricecharting/PriceChartingApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "data/network/HttpDefaults.h"
#include "i18n/Strings.h"
#include "support/http/FakeHttpServer.h"
#include "support/http/MarketWire.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using testing::CannedAnswer;
namespace wire = testing::pricecharting;

class PriceChartingApiTest : public ::testing::Test {
protected:
    PriceChartingApiTest() { i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH); }

    void setKey(std::string value) {
        std::lock_guard lock(mutex);
        key = std::move(value);
    }

    // The failure's type and message.
    template <class E>
    std::string failure(const std::string& query) {
        try {
            (void)api.product("q", query);
        } catch (const E& e) {
            return e.what();
        }
        return "no failure of the expected type";
    }

    const std::string path{wire::PRODUCT_PATH};
    testing::FakeHttpServer server;
    std::mutex mutex;
    std::string key = "PC-SECRET";
    std::unique_ptr<HttpClient> http =
        defaultHttpClient([](HttpClientConfig& config) { config.requestTimeout = 5s; });
    PriceChartingApi api{*http,
                         [this] {
                             std::lock_guard lock(mutex);
                             return key;
                         },
                         server.baseUrl()};
};

TEST_F(PriceChartingApiTest, IsConfiguredWithAKeyThatIsNotBlank) {
    EXPECT_TRUE(api.isConfigured());
    setKey(" \t");
    EXPECT_FALSE(api.isConfigured());
    setKey("");
    EXPECT_FALSE(api.isConfigured());
}

TEST_F(PriceChartingApiTest, AsksWithTheKeyFirstAndReadsTheProduct) {
    server.answer("GET", path,
                  CannedAnswer::json(200, R"({"status":"success","id":"6910","product-name":
                      "EarthBound","console-name":"Super Nintendo","loose-price":"21999",
                      "cib-price":48999,"new-price":null,"retail-loose-buy":1})"));
    const PriceChartingProductDto product = api.product("q", "EarthBound & Co Super Nintendo");
    EXPECT_EQ(product, (PriceChartingProductDto{.id = 6910,
                                                .productName = "EarthBound",
                                                .consoleName = "Super Nintendo",
                                                .loosePrice = 21999,
                                                .cibPrice = 48999,
                                                .status = "success"}));
    EXPECT_EQ(toString(product),
              "PriceChartingProductDto(id=6910, productName=EarthBound, consoleName=Super "
              "Nintendo, loosePrice=21999, cibPrice=48999, newPrice=null, gradedPrice=null, "
              "status=success, errorMessage=null)");
    const auto sent = server.requestsTo(path).at(0);
    EXPECT_EQ(sent.parameters, (std::vector<std::pair<std::string, std::string>>{
                                   {"t", "PC-SECRET"}, {"q", "EarthBound & Co Super Nintendo"}}));
    EXPECT_EQ(sent.body, "");
}

TEST_F(PriceChartingApiTest, AnEmptyObjectIsAProductWithoutPrices) {
    server.answer("GET", path, CannedAnswer::json(200, "{}"));
    EXPECT_EQ(api.product("upc", "045496630119"), PriceChartingProductDto{});
}

TEST_F(PriceChartingApiTest, ErrorsCarryTheGuidesMessageOrTheirStatus) {
    server.answer("GET", path, wire::errorReply(200, "Invalid access token"));
    EXPECT_EQ(failure<std::runtime_error>("x"), "Invalid access token");
    server.answer("GET", path, CannedAnswer::json(200, R"({"status":"error"})"));
    EXPECT_EQ(failure<std::runtime_error>("x"), "PriceCharting returned an error");
    server.answer("GET", path, CannedAnswer::text(401, "Unauthorized"));
    EXPECT_EQ(failure<std::runtime_error>("x"), "HTTP 401");
    server.answer("GET", path, wire::errorReply(403, "Key disabled"));
    EXPECT_EQ(failure<std::runtime_error>("x"), "Key disabled");
    // A guide's or a proxy's message that quotes the key goes on masked.
    server.answer("GET", path, wire::errorReply(403, "Key PC-SECRET disabled"));
    EXPECT_EQ(failure<std::runtime_error>("x"), "Key *** disabled");
    server.answer("GET", path, wire::errorReply(200, "bad request /api/product?t=OLD-KEY&q=x"));
    EXPECT_EQ(failure<std::runtime_error>("x"), "bad request /api/product?t=***&q=x");
    server.answer("GET", path, CannedAnswer::text(200, "<html>maintenance</html>"));
    EXPECT_EQ(failure<std::invalid_argument>("x"), "Unexpected response");

    i18n::Strings::instance().useLanguage(domain::AppLanguage::FRENCH);
    EXPECT_EQ(failure<std::invalid_argument>("x"),
              i18n::frenchMessageStrings().unexpectedResponse());
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
}

TEST_F(PriceChartingApiTest, AGuidePriceBecomesAListingInDollars) {
    EXPECT_EQ(priceChartingListing(1500, "Loose", "Tetris", domain::ItemCondition::LOOSE),
              (domain::PriceListing{.source = domain::Source::PRICE_CHARTING,
                                    .condition = "Loose",
                                    .priceCents = 1500,
                                    .currency = "USD",
                                    .title = "Tetris",
                                    .itemCondition = domain::ItemCondition::LOOSE}));
}

}  // namespace
}  // namespace cartavo::data
