// The eBay application token against a fake OAuth endpoint.

#include "data/pricing/ebay/EbayAuthRepository.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "data/network/HttpDefaults.h"
#include "data/pricing/ebay/EbayRateLimitException.h"
#include "i18n/Strings.h"
#include "support/http/FakeHttpServer.h"
#include "support/http/MarketWire.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"
#include "util/json/JsonException.h"
#include "util/time/Clock.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using testing::CannedAnswer;
using testing::FakeHttpServer;
namespace wire = testing::ebay;

// A key the test changes while the repository runs; counts how often it was asked.
class Key {
public:
    explicit Key(std::string value) : value_(std::move(value)) {}
    void set(std::string value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    [[nodiscard]] KeyProvider provider() {
        return [this] {
            ++asked_;
            std::lock_guard lock(mutex_);
            return value_;
        };
    }
    [[nodiscard]] int asked() const { return asked_; }

private:
    std::mutex mutex_;
    std::string value_;
    std::atomic<int> asked_{0};
};

class EbayAuthRepositoryTest : public ::testing::Test {
protected:
    EbayAuthRepositoryTest() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    }
    ~EbayAuthRepositoryTest() override {
        EXPECT_TRUE(server.unexpected().empty()) << server.unexpected().front();
    }

    [[nodiscard]] std::size_t tokenRequests() const { return server.count(wire::TOKEN_PATH); }

    const std::string path{wire::TOKEN_PATH};
    FakeHttpServer server;
    Key appId{"Cartavo-App-PRD-1234"};
    Key certId{"PRD-cert-5678"};
    util::ManualClock clock{util::Instant::fromEpochSeconds(1'700'000'000)};
    std::unique_ptr<HttpClient> http =
        defaultHttpClient([](HttpClientConfig& config) { config.requestTimeout = 5s; });
    EbayAuthRepository auth{*http, appId.provider(), certId.provider(), clock, server.baseUrl()};
};

TEST_F(EbayAuthRepositoryTest, AsksWithBasicCredentialsAndTheFormInOrder) {
    server.answer("POST", path, wire::tokenReply("token-1"));

    EXPECT_EQ(auth.bearerToken(), "token-1");

    const auto request = server.requestsTo(path).at(0);
    EXPECT_EQ(request.method, "POST");
    // Base64 of "Cartavo-App-PRD-1234:PRD-cert-5678".
    EXPECT_EQ(request.header("Authorization"),
              "Basic Q2FydGF2by1BcHAtUFJELTEyMzQ6UFJELWNlcnQtNTY3OA==");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body,
              "grant_type=client_credentials&scope=https%3A%2F%2Fapi.ebay.com%2Foauth%2Fapi_scope");
}

TEST_F(EbayAuthRepositoryTest, TwoCallersAtOnceMakeOneRequest) {
    server.answerAfter("POST", path, 300ms, wire::tokenReply("shared"));
    auto scope = util::TaskScope::structured(util::Dispatchers::io());
    auto first = scope.async([&] { return auth.bearerToken(); });
    auto second = scope.async([&] { return auth.bearerToken(); });

    EXPECT_EQ(first.await(), "shared");
    EXPECT_EQ(second.await(), "shared");
    EXPECT_EQ(tokenRequests(), 1u);
}

TEST_F(EbayAuthRepositoryTest, ATokenIsReusedUntilSixtySecondsBeforeItExpires) {
    server.answerInTurn("POST", path, {wire::tokenReply("a", 3600), wire::tokenReply("b", 3600)});
    EXPECT_EQ(auth.bearerToken(), "a");
    clock.advance(3539s);
    EXPECT_EQ(auth.bearerToken(), "a");
    EXPECT_EQ(tokenRequests(), 1u);
    clock.advance(1s);  // exactly 60 s before the expiry: no longer reused
    EXPECT_EQ(auth.bearerToken(), "b");
    EXPECT_EQ(tokenRequests(), 2u);
}

TEST_F(EbayAuthRepositoryTest, AShortLivedTokenServesOnlyItsOwnCaller) {
    server.answerInTurn("POST", path, {wire::tokenReply("brief", 60), wire::tokenReply("next")});
    EXPECT_EQ(auth.bearerToken(), "brief");
    EXPECT_EQ(auth.bearerToken(), "next");
    EXPECT_EQ(tokenRequests(), 2u);
}

TEST_F(EbayAuthRepositoryTest, InvalidateClearsOnlyTheTokenItNames) {
    server.answerInTurn("POST", path, {wire::tokenReply("a"), wire::tokenReply("b")});
    EXPECT_EQ(auth.bearerToken(), "a");
    auth.invalidate("some older token");
    EXPECT_EQ(auth.bearerToken(), "a");
    auth.invalidate("a");
    EXPECT_EQ(auth.bearerToken(), "b");
    EXPECT_EQ(tokenRequests(), 2u);
}

TEST_F(EbayAuthRepositoryTest, ANewApplicationIdGetsItsOwnTokenAndANewCertificateDoesNot) {
    server.answerInTurn("POST", path, {wire::tokenReply("a"), wire::tokenReply("b")});
    EXPECT_EQ(auth.bearerToken(), "a");
    certId.set("PRD-cert-other");
    EXPECT_EQ(auth.bearerToken(), "a");
    appId.set("Cartavo-App-PRD-9999");
    EXPECT_EQ(auth.bearerToken(), "b");
    EXPECT_EQ(tokenRequests(), 2u);
}

TEST_F(EbayAuthRepositoryTest, IsConfiguredWantsBothIdsAndAsksForTheCertificateOnlyAfterTheApp) {
    EXPECT_TRUE(auth.isConfigured());
    appId.set("   ");
    const int certAsked = certId.asked();
    EXPECT_FALSE(auth.isConfigured());
    EXPECT_EQ(certId.asked(), certAsked);
    appId.set("app");
    certId.set("");
    EXPECT_FALSE(auth.isConfigured());
    EXPECT_EQ(tokenRequests(), 0u);
}

TEST_F(EbayAuthRepositoryTest, ARateLimitIsNoAuthFailure) {
    server.rateLimited("POST", path, "120");
    try {
        (void)auth.bearerToken();
        FAIL() << "no failure";
    } catch (const EbayRateLimitException& e) {
        EXPECT_EQ(e.wait(), std::chrono::nanoseconds(120s));
        EXPECT_STREQ(e.what(), "request limit reached, try again in about 2 min");
    }
}

// eBay's OAuth errors may name the application they refused; the text reached the log, the
// crash report and the price page as it came.
TEST_F(EbayAuthRepositoryTest, ARefusalNamingTheApplicationDoesNotRepeatItsIds) {
    server.answer("POST", path, CannedAnswer::json(401, R"({"error":"invalid_client",
        "error_description":"client Cartavo-App-PRD-1234 with PRD-cert-5678 is not allowed"})"));
    try {
        (void)auth.bearerToken();
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "auth failed (401): client *** with *** is not allowed");
    }
}

TEST_F(EbayAuthRepositoryTest, AFailedRequestLeavesTheCachedTokenAlone) {
    server.answer("POST", path, wire::tokenReply("a"));
    EXPECT_EQ(auth.bearerToken(), "a");

    appId.set("Cartavo-App-PRD-9999");
    server.answer("POST", path, CannedAnswer::json(401, R"({"error":"invalid_client",
                      "error_description":"client authentication failed"})"));
    try {
        (void)auth.bearerToken();
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "auth failed (401): client authentication failed");
    }
    server.answer("POST", path, CannedAnswer::json(200, R"({"access_token":"x"})"));
    EXPECT_THROW((void)auth.bearerToken(), util::JsonException);

    appId.set("Cartavo-App-PRD-1234");
    const std::size_t before = tokenRequests();
    EXPECT_EQ(auth.bearerToken(), "a");  // the earlier token for this id, still fresh
    EXPECT_EQ(tokenRequests(), before);
}

}  // namespace
}  // namespace cartavo::data
