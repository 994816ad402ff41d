#include <gtest/gtest.h>

#include <string>

#include "data/network/HttpResponse.h"

namespace cartavo::data {
namespace {

HttpResponse withType(std::string type, std::string body) {
    return HttpResponse{
        .status = 200, .headers = {{"content-TYPE", std::move(type)}}, .body = std::move(body)};
}

TEST(HttpResponseTest, ContentTypeAndCharsetDecideHowTheBodyReads) {
    struct Case {
        const char* type;
        const char* body;
        const char* media;
        const char* text;
    };
    const Case cases[] = {
        {"application/json", "{}", "application/json", "{}"},
        {"Application/JSON; charset=UTF-8", "\xC3\xA9", "application/json", "\xC3\xA9"},
        {"text/plain; charset=ISO-8859-1", "caf\xE9", "text/plain", "caf\xC3\xA9"},
        {"text/plain;format=flowed; Charset=\"latin1\"", "\xE9t\xE9", "text/plain",
         "\xC3\xA9t\xC3\xA9"},
        {"", "plain", "", "plain"},
    };
    for (const Case& c : cases) {
        const HttpResponse response = withType(c.type, c.body);
        EXPECT_EQ(response.mediaType(), c.media) << c.type;
        EXPECT_EQ(response.text(), c.text) << c.type;
    }
    EXPECT_EQ(withType("a/b", "").header("Content-Type"), "a/b");
    EXPECT_EQ(withType("a/b", "").header("Retry-After"), std::nullopt);
}

}  // namespace
}  // namespace cartavo::data
