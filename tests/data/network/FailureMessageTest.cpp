// The texts that stand for failed service calls: masked keys and the localised time-out.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/network/FailureMessage.h"
#include "data/network/HttpException.h"
#include "domain/model/AppLanguage.h"
#include "i18n/Strings.h"

namespace cartavo::data {
namespace {

TEST(FailureMessageTest, RedactSecretsMasksOnlyTheValuesOfSecretParameters) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"price-guide key, search kept", "GET https://x/api/product?t=abc123&q=mario kart",
         "GET https://x/api/product?t=***&q=mario kart"},
        {"backend key", "POST /v1/token?key=AIza-9_x failed", "POST /v1/token?key=*** failed"},
        {"every parameter", "?token=a&client_secret=b&key=c&t=d",
         "?token=***&client_secret=***&key=***&t=***"},
        {"ends before ]", "[url=https://h/p?key=secret]", "[url=https://h/p?key=***]"},
        {"ends before quotes", R"(url="h?t=s1" 'h?t=s2')", R"(url="h?t=***" 'h?t=***')"},
        {"ends at white space", "?key=s\tnext", "?key=***\tnext"},
        {"other letter cases", "?KEY=a&Token=b&T=c&Client_Secret=d",
         "?KEY=***&Token=***&T=***&Client_Secret=***"},
        {"no separator before it", "token=abc and xkey=1", "token=abc and xkey=1"},
        {"other names", "?tt=1&keys=2&q=3", "?tt=1&keys=2&q=3"},
        {"empty value", "?t=&q=1", "?t=&q=1"},
        {"nothing to mask", "Connection refused", "Connection refused"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(redactSecrets(c.text), c.expected) << c.name;
}

TEST(FailureMessageTest, TimeOutsReadTimedOutInTheActiveLanguage) {
    for (const HttpFailure kind : {HttpFailure::CONNECT_TIMEOUT, HttpFailure::REQUEST_TIMEOUT,
                                   HttpFailure::SOCKET_TIMEOUT}) {
        EXPECT_EQ(failureMessage(HttpException(kind, "Request timeout has expired [url=x?key=k]"),
                                 "fallback"),
                  "Timed out");
    }
    auto& strings = i18n::Strings::instance();
    strings.useLanguage(domain::AppLanguage::GERMAN);
    const std::string german(strings.current().messages().timedOut());
    strings.useLanguage(domain::AppLanguage::ENGLISH);
    ASSERT_NE(german, "Timed out");
    strings.useLanguage(domain::AppLanguage::GERMAN);
    EXPECT_EQ(failureMessage(HttpException(HttpFailure::SOCKET_TIMEOUT, "x"), "f"), german);
    strings.useLanguage(domain::AppLanguage::ENGLISH);
}

TEST(FailureMessageTest, OtherFailuresShowTheirTrimmedMaskedMessageOrTheFallback) {
    EXPECT_EQ(failureMessage(HttpException(HttpFailure::CONNECTION_REFUSED,
                                           "  Failed to connect to h?t=k port 443  \n"),
                             "fallback"),
              "Failed to connect to h?t=*** port 443");
    EXPECT_EQ(failureMessage(std::runtime_error("search failed (500): busy"), "fallback"),
              "search failed (500): busy");
    EXPECT_EQ(failureMessage(std::runtime_error(" \t "), "Unknown error"), "Unknown error");
    EXPECT_EQ(failureMessage(std::runtime_error(""), "Unknown error"), "Unknown error");
}

}  // namespace
}  // namespace cartavo::data
