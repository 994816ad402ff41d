// The Browse search against a fake eBay: its request, its memo, its pause and token renewal.

#include "data/pricing/ebay/EbayApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/network/HttpDefaults.h"
#include "data/pricing/ebay/EbayRateLimitException.h"
#include "i18n/Strings.h"
#include "support/http/FakeHttpServer.h"
#include "support/http/MarketWire.h"
#include "util/time/Clock.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using domain::Market;
using testing::CannedAnswer;
using testing::FakeHttpServer;
namespace wire = testing::ebay;

class EbayApiTest : public ::testing::Test {
protected:
    EbayApiTest() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        server.answer("POST", tokenPath, wire::tokenReply("token-1", 7200));
        server.answer("GET", searchPath, wire::searchReply({{.title = "Tetris", .price = "5.00"}}));
    }
    ~EbayApiTest() override {
        EXPECT_TRUE(server.unexpected().empty()) << server.unexpected().front();
    }

    [[nodiscard]] std::size_t searches() const { return server.count(searchPath); }
    EbayBrowseResponse byTitle(const std::string& query) {
        return ebay.search(query, std::nullopt);
    }

    EbayRateLimitException refusal(const std::string& query) {
        try {
            (void)byTitle(query);
        } catch (const EbayRateLimitException& e) {
            return e;
        }
        throw std::logic_error("the search was not refused");
    }

    const std::string tokenPath{wire::TOKEN_PATH};
    const std::string searchPath{wire::SEARCH_PATH};
    FakeHttpServer server;
    std::atomic<Market> market{Market::US};
    util::ManualClock clock{util::Instant::fromEpochSeconds(1'700'000'000)};
    std::unique_ptr<HttpClient> http =
        defaultHttpClient([](HttpClientConfig& config) { config.requestTimeout = 5s; });
    EbayAuthRepository auth{*http, [] { return std::string("app"); },
                            [] { return std::string("cert"); }, clock, server.baseUrl()};
    EbayApi ebay{*http, auth, [this] { return market.load(); }, clock, server.baseUrl()};
};

TEST_F(EbayApiTest, SendsTheParametersAndHeadersInOrder) {
    const EbayApi::Search key{.marketplaceId = "EBAY_DE",
                              .country = "DE",
                              .query = "Tetris Game Boy",
                              .gtin = "045496730802",
                              .limit = 50};
    EXPECT_EQ(toString(key),
              "Search(marketplaceId=EBAY_DE, country=DE, query=Tetris Game Boy, "
              "gtin=045496730802, limit=50)");
    const HttpRequest request = ebay.searchRequest(key, "tok");
    EXPECT_EQ(request.parameters,
              (QueryParameters{{"q", "Tetris Game Boy"},
                               {"gtin", "045496730802"},
                               {"category_ids", "139973"},
                               {"filter", "buyingOptions:{FIXED_PRICE},deliveryCountry:DE"},
                               {"limit", "50"}}));
    EXPECT_EQ(request.headers, (std::vector<HttpHeader>{{"Authorization", "Bearer tok"},
                                                        {"X-EBAY-C-MARKETPLACE-ID", "EBAY_DE"}}));

    ASSERT_EQ(byTitle("Tetris & Co Game Boy").itemSummaries.size(), 1u);
    (void)ebay.search(std::nullopt, "4902370501");
    (void)ebay.search(std::nullopt, std::nullopt);
    const auto sent = server.requestsTo(searchPath);
    ASSERT_EQ(sent.size(), 3u);
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    const std::pair<std::string, std::string> category{"category_ids", "139973"};
    const std::pair<std::string, std::string> filter{
        "filter", "buyingOptions:{FIXED_PRICE},deliveryCountry:US"};
    const std::pair<std::string, std::string> limit{"limit", "50"};
    EXPECT_EQ(sent[0].parameters,
              (Parameters{{"q", "Tetris & Co Game Boy"}, category, filter, limit}));
    EXPECT_EQ(sent[1].parameters, (Parameters{{"gtin", "4902370501"}, category, filter, limit}));
    EXPECT_EQ(sent[2].parameters, (Parameters{category, filter, limit}));
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer token-1");
    EXPECT_EQ(sent[0].header("X-EBAY-C-MARKETPLACE-ID"), "EBAY_US");
}

TEST_F(EbayApiTest, RemembersAnAnswerForTenMinutes) {
    (void)byTitle("Tetris");
    clock.advance(10min - 1ns);
    (void)byTitle("Tetris");
    EXPECT_EQ(searches(), 1u);
    clock.advance(1ns);  // exactly ten minutes after it was stored
    (void)byTitle("Tetris");
    EXPECT_EQ(searches(), 2u);
}

TEST_F(EbayApiTest, AChangeOfMarketIsAnotherSearch) {
    (void)byTitle("Tetris");
    market = Market::GERMANY;
    (void)byTitle("Tetris");
    ASSERT_EQ(searches(), 2u);
    const auto second = server.requestsTo(searchPath).at(1);
    EXPECT_EQ(second.header("X-EBAY-C-MARKETPLACE-ID"), "EBAY_DE");
    EXPECT_EQ(second.parameter("filter"), "buyingOptions:{FIXED_PRICE},deliveryCountry:DE");
}

TEST_F(EbayApiTest, KeepsTheLatest32AnswersInStoringOrder) {
    for (int i = 0; i <= 32; ++i) (void)byTitle("game " + std::to_string(i));
    EXPECT_EQ(searches(), 33u);
    (void)byTitle("game 1");  // still there
    EXPECT_EQ(searches(), 33u);
    (void)byTitle("game 0");  // the first stored went when the 33rd came
    EXPECT_EQ(searches(), 34u);
}

TEST_F(EbayApiTest, AnAnswerStoredAgainIsTheLastToGo) {
    for (int i = 0; i < 32; ++i) (void)byTitle("game " + std::to_string(i));
    clock.advance(10min);
    (void)byTitle("game 0");  // expired: asked again and stored anew, now the newest
    const std::size_t before = searches();
    for (int i = 100; i < 131; ++i) (void)byTitle("game " + std::to_string(i));
    (void)byTitle("game 0");
    EXPECT_EQ(searches(), before + 31);
    (void)byTitle("game 131");
    (void)byTitle("game 0");
    EXPECT_EQ(searches(), before + 33);
}

TEST_F(EbayApiTest, DuringAPauseTheMemoAnswersAndAMissSendsNothing) {
    (void)byTitle("remembered");
    server.rateLimited("GET", searchPath, "");
    EXPECT_EQ(refusal("refused").wait(), std::chrono::nanoseconds(5min));  // the ladder's first
    server.answer("GET", searchPath, wire::searchReply({}));
    const std::size_t sent = searches();

    EXPECT_EQ(byTitle("remembered").itemSummaries.size(), 1u);
    clock.advance(2min);
    const EbayRateLimitException e = refusal("another");
    EXPECT_EQ(e.wait(), std::chrono::nanoseconds(3min));
    EXPECT_STREQ(e.what(), "request limit reached, try again in about 3 min");
    EXPECT_EQ(searches(), sent);

    clock.advance(3min);
    EXPECT_TRUE(byTitle("another").itemSummaries.empty());
    EXPECT_EQ(ebay.pause().state().value(), RateLimitPause::State{});
}

TEST_F(EbayApiTest, ARateLimitOfTheTokenRequestPausesTheSearches) {
    server.rateLimited("POST", tokenPath, "30");
    EXPECT_EQ(refusal("Tetris").wait(), std::chrono::nanoseconds(30s));
    EXPECT_EQ(searches(), 0u);
    EXPECT_EQ(ebay.pause().remaining(), std::chrono::nanoseconds(30s));
}

TEST_F(EbayApiTest, ARefusedTokenIsRenewedOnce) {
    server.answerInTurn("POST", tokenPath, {wire::tokenReply("old"), wire::tokenReply("new")});
    server.answerInTurn("GET", searchPath,
                        {wire::errorReply(401, "Invalid access token"),
                         wire::searchReply({{.title = "Tetris", .price = "5.00"}})});
    EXPECT_EQ(byTitle("Tetris").itemSummaries.size(), 1u);
    const auto sent = server.requestsTo(searchPath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer old");
    EXPECT_EQ(sent[1].header("Authorization"), "Bearer new");
    EXPECT_EQ(server.count(tokenPath), 2u);
}

TEST_F(EbayApiTest, ASecondRefusalAndOtherStatusesFailWithEbaysReason) {
    server.answer("GET", searchPath,
                  wire::errorReply(401, "Invalid access token", "The token has expired."));
    try {
        (void)byTitle("Tetris");
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "search failed (401): The token has expired.");
    }
    EXPECT_EQ(searches(), 2u);

    server.answer("GET", searchPath, CannedAnswer::text(503, ""));
    try {
        (void)byTitle("Tetris");
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "search failed (503): Unknown error");
    }
    EXPECT_EQ(ebay.pause().state().value(), RateLimitPause::State{});
}

}  // namespace
}  // namespace cartavo::data
