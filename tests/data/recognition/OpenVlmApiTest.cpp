// The chat-completions client against a loopback chat service, in virtual time: the endpoint and
// host rules, the request it sends, its two attempts, the fallback on OpenRouter only, errors
// inside successful answers, the budget and cancellation.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/network/HttpDefaults.h"
#include "data/recognition/remote/OpenVlmApi.h"
#include "data/recognition/remote/OpenVlmHttpException.h"
#include "domain/model/AppLanguage.h"
#include "i18n/Strings.h"
#include "support/InVirtualTime.h"
#include "support/http/FakeChatServer.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using testing::CannedAnswer;
using testing::FakeChatServer;

constexpr const char* KEY = "sk-or-v1-SECRET";
constexpr const char* WANTED = "qwen/qwen3-vl-30b-a3b-instruct";
constexpr const char* FALLBACK = "qwen/qwen3-vl-8b-instruct";  // OpenVlmModel::fallbackFor(WANTED)
const std::string ANSWER = R"({"candidates":[{"title":"Tetris","platform":"Game Boy"}]})";

CannedAnswer unavailable() {
    return FakeChatServer::errorAnswer(503, "503", "Provider returned error");
}

class OpenVlmApiTest : public ::testing::Test {
protected:
    OpenVlmApiTest() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        server.http().useClock(time);
    }
    ~OpenVlmApiTest() override {
        EXPECT_TRUE(server.unexpected().empty()) << server.unexpected().front();
    }

    // A client whose OpenRouter is the fake server under 127.0.0.1; `baseUrl` empty means it.
    [[nodiscard]] std::unique_ptr<OpenVlmApi> api(OpenVlmApiOptions options = {},
                                                  const std::string& baseUrl = "") {
        options.openRouterBaseUrl = server.baseUrl();
        return std::make_unique<OpenVlmApi>(
            *http, [] { return std::string(KEY); }, baseUrl, [] { return std::string(WANTED); },
            std::move(options), time);
    }

    std::string generate(const OpenVlmApi& client) {
        return testing::inVirtualTime(
            time, [&] { return client.generate("PROMPT", "image/jpeg", "AAEC"); });
    }

    OpenVlmHttpException failure(const OpenVlmApi& client) {
        try {
            (void)generate(client);
        } catch (const OpenVlmHttpException& e) {
            return e;
        }
        throw std::logic_error("generate did not fail with OpenVlmHttpException");
    }

    [[nodiscard]] std::vector<int64_t> requestTimes() const {
        return testing::millisAfterFirst(server.requests());
    }

    FakeChatServer server;
    util::VirtualTime time;
    std::unique_ptr<HttpClient> http = defaultHttpClient([](HttpClientConfig& config) {
        config.requestTimeout = 5s;
        config.socketTimeout = 5s;
    });
};

TEST(OpenVlmApiAddressTest, EndpointHostAndServiceLabel) {
    const auto http = defaultHttpClient();
    struct Case {
        const char* baseUrl;
        const char* endpoint;
        bool usesOpenRouter;
        const char* label;
    };
    const Case cases[] = {
        {"", "https://openrouter.ai/api/v1/chat/completions", true, "OpenRouter"},
        {"  ", "https://openrouter.ai/api/v1/chat/completions", true, "OpenRouter"},
        {"https://openrouter.ai/api/v1/", "https://openrouter.ai/api/v1/chat/completions", true,
         "OpenRouter"},
        {"https://eu.openrouter.ai/api/v1", "https://eu.openrouter.ai/api/v1/chat/completions",
         true, "OpenRouter"},
        {"https://vlm.example.com/v1///", "https://vlm.example.com/v1/chat/completions", false,
         "vlm.example.com"},
        // A host that merely ends with OpenRouter's name is someone else's.
        {"https://evilopenrouter.ai/api/v1", "https://evilopenrouter.ai/api/v1/chat/completions",
         false, "evilopenrouter.ai"},
        {"https://openrouter.ai.example.net/v1",
         "https://openrouter.ai.example.net/v1/chat/completions", false,
         "openrouter.ai.example.net"},
        {"not an address", "not an address/chat/completions", false, "OpenRouter"},
    };
    for (const Case& c : cases) {
        const OpenVlmApi client(
            *http, [] { return std::string(); }, c.baseUrl, [] { return std::string(WANTED); });
        EXPECT_EQ(client.endpoint(), c.endpoint) << c.baseUrl;
        EXPECT_EQ(client.usesOpenRouter(), c.usesOpenRouter) << c.baseUrl;
        EXPECT_EQ(client.serviceLabel(), c.label) << c.baseUrl;
    }
}

TEST_F(OpenVlmApiTest, SendsTheRequestWithTemperatureExactlyAndItsHeaders) {
    server.answer(WANTED, FakeChatServer::contentAnswer(ANSWER));
    server.answer("nvidia/nemotron-3.5-super-vl:free", FakeChatServer::contentAnswer(ANSWER));
    const std::string common =
        R"("messages":[{"role":"user","content":[{"type":"text","text":"PROMPT"},)"
        R"({"type":"image_url","image_url":{"url":"data:image/jpeg;base64,AAEC"}}]}],)"
        R"("response_format":{"type":"json_object"},"temperature":0.2,"max_tokens":512)";

    EXPECT_EQ(generate(*api()), ANSWER);
    // Trailing "/" of a base address are dropped: both reach the same endpoint.
    const OpenVlmApi noReasoning(
        *http, [] { return std::string(KEY); }, server.baseUrl() + "//",
        [] { return std::string("nvidia/nemotron-3.5-super-vl:free"); },
        {.resolveModel = [](const std::string& id) { return id; }, .reasoningEnabled = false},
        time);
    EXPECT_EQ(generate(noReasoning), ANSWER);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, R"({"model":"qwen/qwen3-vl-30b-a3b-instruct",)" + common + "}");
    EXPECT_EQ(requests[1].body, R"({"model":"nvidia/nemotron-3.5-super-vl:free",)" + common
                                    + R"(,"reasoning":{"enabled":false}})");
    for (const auto& request : requests) {
        EXPECT_EQ(request.path, "/api/v1/chat/completions");
        EXPECT_EQ(request.header("Authorization"), std::string("Bearer ") + KEY);
        EXPECT_EQ(request.header("HTTP-Referer"), "https://cartavo.app");
        EXPECT_EQ(request.header("X-Title"), "Cartavo");
        EXPECT_EQ(request.header("Content-Type"), "application/json");
    }
}

TEST_F(OpenVlmApiTest, TwoAttemptsASecondApartThenTheFallbackOnOpenRouter) {
    util::AppLog::Capture log;
    server.answer(WANTED, unavailable());
    server.answer(FALLBACK, FakeChatServer::contentAnswer("```json\n" + ANSWER + "\n```"));

    EXPECT_EQ(generate(*api()), ANSWER);

    EXPECT_EQ(server.modelsAsked(), (std::vector<std::string>{WANTED, WANTED, FALLBACK}));
    EXPECT_EQ(requestTimes(), (std::vector<int64_t>{0, 1000, 1000}));
    std::vector<std::string> unavailableLines;
    for (const auto& line : log.lines()) {
        if (line.find(" unavailable (") != std::string::npos) unavailableLines.push_back(line);
    }
    const std::string reason = "Open VLM HTTP 503: Provider returned error";
    EXPECT_EQ(
        unavailableLines,
        (std::vector<std::string>{
            "[OpenVlmApi] " + std::string(WANTED) + " unavailable (" + reason + "); attempt 1",
            "[OpenVlmApi] " + std::string(WANTED) + " unavailable (" + reason + "); attempt 2"}));
}

TEST_F(OpenVlmApiTest, AnotherHostGetsNoFallbackAndNamesItselfWhenRateLimited) {
    server.answer(
        WANTED,
        FakeChatServer::errorAnswer(429, "429", "Rate limited").withHeader("Retry-After", "120"));
    const auto client = api({}, server.baseUrl("localhost"));
    ASSERT_FALSE(client->usesOpenRouter());

    const auto e = failure(*client);

    EXPECT_EQ(e.status(), 429);
    EXPECT_STREQ(e.what(), "localhost has reached its request limit. Try again in about 2 min.");
    EXPECT_EQ(server.modelsAsked(), (std::vector<std::string>{WANTED}));
}

TEST_F(OpenVlmApiTest, RateLimitOnOpenRouterGoesStraightToTheFallback) {
    server.answer(WANTED, FakeChatServer::errorAnswer(429, "429", "Rate limited"));
    server.answer(FALLBACK, FakeChatServer::errorAnswer(400, "400", "Bad request"));

    const auto e = failure(*api());

    EXPECT_EQ(e.status(), 429);  // the wanted model's failure, not the fallback's
    EXPECT_STREQ(e.what(), "OpenRouter has reached its request limit. Try again later.");
    EXPECT_EQ(server.modelsAsked(), (std::vector<std::string>{WANTED, FALLBACK}));
    EXPECT_EQ(requestTimes(), (std::vector<int64_t>{0, 0}));
}

TEST_F(OpenVlmApiTest, AnErrorInsideASuccessfulAnswerIsThatStatus) {
    // No choices and an error whose code is a text: 503, so retried and then replaced.
    server.answer(WANTED, CannedAnswer::json(200, R"({"error":{"code":"503","message":"busy"}})"));
    server.answer(FALLBACK, CannedAnswer::json(200, R"({"choices":[],"error":{"code":401,
                                                          "message":"No auth"}})"));
    const auto e = failure(*api());
    EXPECT_EQ(e.status(), 503);
    EXPECT_STREQ(e.what(), "Open VLM HTTP 503: busy");
    EXPECT_EQ(server.modelsAsked(), (std::vector<std::string>{WANTED, WANTED, FALLBACK}));
}

TEST_F(OpenVlmApiTest, SuccessfulAnswersGiveTheFirstChoiceOrEmptyText) {
    struct Case {
        const char* name;
        std::string body;
        std::string expected;
    };
    const Case cases[] = {
        {"choices win over an error",
         R"({"choices":[{"message":{"content":"{\"a\":1}"}}],"error":{"code":500}})", R"({"a":1})"},
        {"null content",
         R"({"choices":[{"message":{"content":null}},{"message":{"content":"x"}}]})", ""},
        {"no message", R"({"choices":[{"finish_reason":"error"}]})", ""},
        {"no choices and no code", R"({"id":"gen"})", ""},
        {"a code that is a fraction", R"({"error":{"code":503.5}})", ""},
        {"prose around the object", R"({"choices":[{"message":{"content":"Sure! {\"a\":2} ok"}}]})",
         R"({"a":2})"},
    };
    for (const Case& c : cases) {
        server.answer(WANTED, CannedAnswer::json(200, c.body));
        EXPECT_EQ(generate(*api()), c.expected) << c.name;
    }
    EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST_F(OpenVlmApiTest, OtherStatusesAreThrownAtOnce) {
    server.answer(WANTED, FakeChatServer::errorAnswer(401, "401", "User not found."));
    const auto e = failure(*api());
    EXPECT_EQ(e.status(), 401);
    EXPECT_STREQ(e.what(), "Open VLM HTTP 401: User not found.");
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(OpenVlmApiTest, ABudgetSpentDuringThePauseEndsTheCall) {
    server.answer(WANTED, unavailable());
    server.answer(FALLBACK, FakeChatServer::contentAnswer(ANSWER));
    const auto e = failure(*api({.totalBudgetMillis = 1000}));
    EXPECT_EQ(e.status(), 503);
    EXPECT_EQ(server.modelsAsked(), (std::vector<std::string>{WANTED}));
}

TEST_F(OpenVlmApiTest, AStalledAttemptTimesOut) {
    server.http().neverAnswer("POST", server.endpointPath());
    const auto e = failure(*api({.attemptTimeoutMillis = 1000, .totalBudgetMillis = 0}));
    EXPECT_EQ(e.status(), 408);
    EXPECT_STREQ(e.what(), "Timed out");
    EXPECT_EQ(server.http().requests().size(), 1u);
}

TEST_F(OpenVlmApiTest, TheKeyNeverReachesAMessageOrALogLine) {
    util::AppLog::Capture log;
    server.answer(WANTED, FakeChatServer::errorAnswer(400, "400",
                                                      std::string("Key ") + KEY + " is malformed "
                                                          + std::string(2000, '.')));
    const auto e = failure(*api());
    EXPECT_EQ(std::string(e.what()).find(KEY), std::string::npos) << e.what();
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(KEY), std::string::npos) << line;
        EXPECT_LT(line.size(), 1200u);
    }
}

TEST_F(OpenVlmApiTest, CancellingThePauseEndsTheCallWithNoFurtherRequest) {
    server.answer(WANTED, unavailable());
    const auto client = api();
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    auto call = scope.async([&] { return client->generate("PROMPT", "image/jpeg", "AAEC"); });
    time.advanceBy(500ms);
    call.cancel();
    EXPECT_THROW((void)call.await(), util::CancelledElsewhere);
    time.advanceBy(10s);
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace cartavo::data
