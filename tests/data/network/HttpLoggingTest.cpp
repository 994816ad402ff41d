// Request logging: what reaches the debug log, and that no key ever does.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "data/network/FailureMessage.h"
#include "data/network/HttpDefaults.h"
#include "data/network/HttpException.h"
#include "data/network/HttpRequestLog.h"
#include "support/http/FakeHttpServer.h"
#include "util/AppLog.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using testing::CannedAnswer;
using testing::FakeHttpServer;

constexpr const char* SECRETS[] = {"BEARER-SECRET-1", "GOOG-SECRET-2", "CLIENT-SECRET-3",
                                   "QUERY-SECRET-4"};

bool mentions(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// The app's defaults with logging on, and "localhost" standing in for a host whose URLs carry
// keys (the loopback server answers to both names).
std::unique_ptr<HttpClient> loggingClient(bool logging) {
    return defaultHttpClient([&](HttpClientConfig& config) {
        config.logging = logging;
        config.neverLoggedHosts.push_back("localhost");
        config.requestTimeout = 300ms;
    });
}

HttpRequest secretRequest(const std::string& url) {
    return HttpRequest::get(url)
        .query("q", "Zelda")
        .query("key", SECRETS[3])
        .header("Authorization", std::string("Bearer ") + SECRETS[0])
        .header("x-goog-api-key", SECRETS[1])
        .header("Client-ID", SECRETS[2])
        .header("X-EBAY-C-MARKETPLACE-ID", "EBAY_DE");
}

TEST(HttpLoggingTest, LinesMaskSecretsAndLeaveOutNeverLoggedHosts) {
    FakeHttpServer server;
    server.answer("GET", "/search", CannedAnswer::json(200, "{}"));
    server.neverAnswer("GET", "/hang");
    util::AppLog::Capture capture(true);
    {
        const auto client = loggingClient(true);
        (void)client->execute(secretRequest(server.baseUrl() + "/search"));
        EXPECT_THROW((void)client->execute(secretRequest(server.baseUrl() + "/hang")),
                     HttpException);
        (void)client->execute(secretRequest(server.baseUrlFor("localhost") + "/search"));
    }
    const std::vector<std::string> lines = capture.lines();

    EXPECT_TRUE(
        mentions(lines, "[HttpClient] REQUEST: GET " + server.baseUrl() + "/search?q=Zelda"));
    EXPECT_TRUE(mentions(lines, "Authorization: ***"));
    EXPECT_TRUE(mentions(lines, "x-goog-api-key: ***"));
    EXPECT_TRUE(mentions(lines, "Client-ID: ***"));
    EXPECT_TRUE(mentions(lines, "X-EBAY-C-MARKETPLACE-ID: EBAY_DE"));
    EXPECT_TRUE(mentions(lines, "key=***"));
    EXPECT_TRUE(mentions(lines, "RESPONSE: 200"));
    EXPECT_TRUE(mentions(lines, "FAILED: GET"));
    EXPECT_FALSE(mentions(lines, "localhost"));
    for (const char* secret : SECRETS) EXPECT_FALSE(mentions(lines, secret)) << secret;
    EXPECT_EQ(lines.size(), 4u);  // request and answer, request and failure
}

TEST(HttpLoggingTest, FailureTextsNeverHoldAKey) {
    FakeHttpServer server;
    server.neverAnswer("GET", "/hang");
    const auto client = loggingClient(false);
    try {
        (void)client->execute(secretRequest(server.baseUrl() + "/hang").timeouts(300ms, 300ms));
        FAIL() << "no time-out";
    } catch (const HttpException& failure) {
        for (const char* secret : SECRETS) {
            EXPECT_EQ(std::string(failure.what()).find(secret), std::string::npos) << secret;
        }
        EXPECT_NE(std::string(failure.what()).find("key=***"), std::string::npos);
    }
}

TEST(HttpLoggingTest, NothingIsWrittenWithTheSwitchOff) {
    FakeHttpServer server;
    server.answer("GET", "/search", CannedAnswer::json(200, "{}"));
    util::AppLog::Capture capture(true);
    {
        const auto client = loggingClient(false);
        (void)client->execute(secretRequest(server.baseUrl() + "/search"));
    }
    EXPECT_TRUE(capture.lines().empty());
}

TEST(HttpLoggingTest, TheHostsWhoseUrlsCarryKeysAreMatchedAsSuffixes) {
    util::AppLog::Capture capture(true);
    HttpClientConfig config;
    installAppDefaults(config, true);
    const HttpRequestLog log(config.logging, config.neverLoggedHosts, config.secretHeaders);
    struct Case {
        const char* url;
        bool logged;
    };
    for (const Case& c : {
             Case{"https://www.pricecharting.com/api/product?t=k&q=zelda", false},
             Case{"https://identitytoolkit.googleapis.com/v1/accounts:signUp?key=k", false},
             Case{"https://securetoken.googleapis.com/v1/token?key=k", false},
             Case{"https://eu.securetoken.googleapis.com/v1/token", false},
             Case{"https://api.ebay.com/buy/browse/v1/item_summary/search?q=x", true},
             Case{"https://firestore.googleapis.com/v1/projects/p", true},
             // The test is on the host only, and case-sensitive.
             Case{"https://example.com/securetoken.googleapis.com", true},
             Case{"https://SECURETOKEN.GOOGLEAPIS.COM/v1/token", true},
         }) {
        EXPECT_EQ(log.logs(c.url), c.logged) << c.url;
    }
}

}  // namespace
}  // namespace cartavo::data
