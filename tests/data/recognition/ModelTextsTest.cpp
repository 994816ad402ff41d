// The texts the model clients take apart: error bodies, the wait an error body asks for, and
// answers wrapped in code fences or prose.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "data/recognition/remote/JsonFence.h"
#include "data/recognition/remote/ModelErrorBody.h"
#include "domain/model/AppLanguage.h"
#include "i18n/Strings.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;

TEST(ModelTextsTest, ErrorMessageTakesTheDetailOfAnErrorBody) {
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    struct Case {
        const char* name;
        std::string body;
        std::string expected;
    };
    const std::string notJson = "  <html>" + std::string(400, 'x') + "</html>";
    const Case cases[] = {
        {"status and message",
         R"({"error":{"code":400,"message":"API key not valid.","status":"INVALID_ARGUMENT"}})",
         "INVALID_ARGUMENT: API key not valid."},
        {"message only", R"({"error":{"message":" Provider returned error "}})",
         "Provider returned error"},
        {"status only: the whole body", R"({"error":{"status":"UNAVAILABLE"}})",
         R"({"error":{"status":"UNAVAILABLE"}})"},
        {"message null: the whole body", R"({"error":{"message":null,"status":"X"}})",
         R"({"error":{"message":null,"status":"X"}})"},
        {"a numeric message", R"({"error":{"message":503}})", "503"},
        {"an error that is a text: the whole body", R"({"error":"quota"})", R"({"error":"quota"})"},
        {"no error member", R"({"detail":"gone"})", R"({"detail":"gone"})"},
        {"not JSON: trimmed and cut to 300", notJson, notJson.substr(2, 300)},
        {"empty", "", "Unknown error"},
        {"blank", " \n\t", "Unknown error"},
        {"blank detail", R"({"error":{"message":"   "}})", "Unknown error"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorMessage(c.body), c.expected) << c.name;
}

TEST(ModelTextsTest, RetryDelayOfReadsTheFirstRetryDelay) {
    struct Case {
        const char* name;
        std::string body;
        std::optional<std::chrono::nanoseconds> expected;
    };
    const auto body = [](std::string details) {
        return R"({"error":{"code":429,"details":)" + details + "}}";
    };
    const Case cases[] = {
        {"seconds with s", body(R"([{"@type":"Quota"},{"retryDelay":"7s"}])"), 7s},
        {"seconds without s", body(R"([{"retryDelay":"12"}])"), 12s},
        {"fractions kept", body(R"([{"retryDelay":" 1.5s "}])"), 1500ms},
        {"a number", body(R"([{"retryDelay":3}])"), 3s},
        {"milliseconds are no seconds", body(R"([{"retryDelay":"500ms"}])"), std::nullopt},
        {"null is skipped", body(R"([{"retryDelay":null},{"retryDelay":"2s"}])"), 2s},
        {"the first value decides", body(R"([{"retryDelay":"soon"},{"retryDelay":"2s"}])"),
         std::nullopt},
        {"non-objects skipped", body(R"(["x",5,{"retryDelay":"4s"}])"), 4s},
        {"negative", body(R"([{"retryDelay":"-4s"}])"), std::nullopt},
        {"an object", body(R"([{"retryDelay":{"seconds":4}}])"), std::nullopt},
        {"no details", R"({"error":{"code":429}})", std::nullopt},
        {"details not an array", body(R"({"retryDelay":"4s"})"), std::nullopt},
        {"not JSON", "Too Many Requests", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(retryDelayOf(c.body), c.expected) << c.name;
}

TEST(ModelTextsTest, StripJsonFenceUnwrapsTheObject) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"tagged fence", "```json\n{\"a\":1}\n```", R"({"a":1})"},
        {"untagged fence", "  ```\n{\"a\":1}\n```  ", R"({"a":1})"},
        {"capital tag: the brace cut finds the object", "```JSON\n{\"a\":1}\n```", R"({"a":1})"},
        {"words around one object", "Here it is: {\"a\":{\"b\":2}} Hope it helps!",
         R"({"a":{"b":2}})"},
        {"already bare", " {\"a\":1} ", R"({"a":1})"},
        {"no braces", "  no game here  ", "no game here"},
        {"last } before the first {", " } and { ", "} and {"},
        {"an open fence only", "```json\n{\"a\":1}", R"({"a":1})"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(stripJsonFence(c.text), c.expected) << c.name;
}

}  // namespace
}  // namespace cartavo::data
