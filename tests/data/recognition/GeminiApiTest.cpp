// The Gemini client against a loopback Gemini API, in virtual time: the request it sends, the
// retries with their waits, the budget, the fallback model, the failures it raises and what it
// logs.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/network/HttpDefaults.h"
#include "data/network/HttpException.h"
#include "data/recognition/remote/GeminiApi.h"
#include "data/recognition/remote/GeminiHttpException.h"
#include "domain/model/AppLanguage.h"
#include "i18n/Strings.h"
#include "support/InVirtualTime.h"
#include "support/http/FakeGeminiServer.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"
#include "util/json/JsonException.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using testing::CannedAnswer;
using testing::FakeGeminiServer;

// Runs the real client over HTTP against a local fake server that holds one scripted answer per
// model. The fixture builds clients that read the key and the model from its fields, and runs each
// call on a worker while virtual time is moved on, so waits of seconds cost no real time. Tests
// script the answers first, make the call, then look at the result or failure, the models asked,
// the arrival times and the log. The server stamps requests with the same virtual clock, which
// makes exact times comparable. Cancellation tests drive the clock themselves, as they must stop
// in mid-call.
constexpr const char* KEY = "GEMINI-SECRET-KEY-123";
constexpr const char* PRIMARY = "gemini-3.6-flash";
constexpr const char* FALLBACK = "gemini-3.5-flash-lite";  // GeminiModel::fallbackFor(PRIMARY)
const std::string ANSWER = R"({"candidates":[{"title":"Chrono Trigger","platform":"SNES"}]})";

// Passed as resolveModel so that the model a test names is the very one the server is asked for.
std::string sameId(const std::string& id) {
    return id;
}

// A 503 is the answer the client retries, so most tests of waits and budget are built on it.
CannedAnswer unavailable() {
    return FakeGeminiServer::errorAnswer(503, "UNAVAILABLE", "The model is overloaded.");
}

class GeminiApiTest : public ::testing::Test {
protected:
    // The expected messages are English literals, so the language must be set before any call;
    // sharing the clock makes the arrival times of requests virtual.
    GeminiApiTest() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        server.http().useClock(time);
    }
    ~GeminiApiTest() override {
        // Fails any test in which the server got a request it did not expect. The streamed text is
        // evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(server.unexpected().empty()) << server.unexpected().front();
    }

    [[nodiscard]] std::unique_ptr<GeminiApi> api(GeminiApiOptions options = {},
                                                 std::string model = PRIMARY) {
        // Overwrites whatever address the options hold; a test that needs another address has to
        // build its GeminiApi itself.
        options.baseUrl = server.baseUrl();
        // The client keeps references to the fixture's members through these lambdas, so it must
        // not outlive the test. The key is read when asked for, whereas the model is captured by
        // value because the parameter ends with this method.
        return std::make_unique<GeminiApi>(
            *http, [this] { return key; },
            [this, model] {
                ++modelReads;
                return model;
            },
            std::move(options), time);
    }

    // Runs the call on a worker while virtual time moves on until everything it set off is done.
    GeminiResponse generate(const GeminiApi& client) {
        return testing::inVirtualTime(
            time, [&] { return client.generate("PROMPT", "image/jpeg", "AAEC"); });
    }

    // Only the expected type is caught. A success becomes a logic_error, so a test cannot pass
    // because nothing went wrong, and other exceptions travel on to gtest.
    GeminiHttpException failure(const GeminiApi& client) {
        try {
            (void)generate(client);
        } catch (const GeminiHttpException& e) {
            return e;
        }
        throw std::logic_error("generate did not fail with GeminiHttpException");
    }

    // Times count from the first request, so a list starts with 0 wherever the clock stood.
    [[nodiscard]] std::vector<int64_t> requestTimes() const {
        return testing::millisAfterFirst(server.http().requests());
    }

    FakeGeminiServer server;
    util::VirtualTime time;
    std::unique_ptr<HttpClient> http = defaultHttpClient([](HttpClientConfig& config) {
        config.requestTimeout = 5s;
        config.socketTimeout = 5s;
    });
    std::string key = KEY;
    // Atomic because the client reads the model on a worker while the test thread checks the
    // count.
    std::atomic<int> modelReads{0};
};

TEST_F(GeminiApiTest, SendsThePromptImageAndSchemaInTheWireOrder) {
    // Written out by hand and compared as text, not as parsed JSON: the order of the fields and
    // the lack of spaces are part of what is checked.
    const std::string schema =
        R"({"type":"OBJECT","properties":{"candidates":{"type":"ARRAY","items":{"type":"OBJECT",)"
        R"("properties":{"title":{"type":"STRING"},"platform":{"type":"STRING"},)"
        R"("region":{"type":"STRING","nullable":true},"releaseYear":{"type":"INTEGER",)"
        R"("nullable":true},"confidence":{"type":"NUMBER"}},"required":["title","platform",)"
        R"("confidence"]}},"condition":{"type":"STRING","enum":["loose","cib","new","unknown"]},)"
        R"("labelCode":{"type":"STRING","nullable":true},"notFound":{"type":"BOOLEAN"}},)"
        R"("required":["candidates","condition","notFound"]})";
    // The thinking part brings its own leading comma and lands behind the schema inside
    // generationConfig, so an empty string still leaves valid JSON.
    const auto body = [&](const std::string& thinking) {
        return R"({"contents":[{"parts":[{"text":"PROMPT"},{"inline_data":{"mime_type":)"
               R"("image/jpeg","data":"AAEC"}}]}],"generationConfig":{"responseMimeType":)"
               R"("application/json","responseSchema":)"
               + schema + thinking + "}}";
    };
    struct Case {
        const char* model;
        std::string expectedBody;
    };
    // Of these models only the first is sent a thinking level; the other two must get a body
    // without the field.
    const Case cases[] = {
        {"gemini-3.6-flash", body(R"(,"thinkingConfig":{"thinkingLevel":"LOW"})")},
        {"gemini-3.5-flash-lite", body("")},
        {"gemma-4-26b-a4b-it", body("")},
    };
    for (const Case& c : cases) {
        server.answer(c.model, FakeGeminiServer::textAnswer(ANSWER));
        // The temporary client lives until the end of the full expression, which is long enough
        // because generate blocks until the call is done.
        const auto response = generate(*api({.resolveModel = sameId}, c.model));
        ASSERT_EQ(response.candidates.size(), 1u);
        EXPECT_EQ(response.candidates[0].content->parts.at(0).text, ANSWER);

        const auto request = server.requestsFor(c.model).at(0);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, c.expectedBody) << c.model;
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("x-goog-api-key"), KEY);
        EXPECT_TRUE(request.parameters.empty());  // the key travels in its header only
    }
    // Three calls gave three reads, so the model is asked for once per call and not kept from one
    // call to the next.
    EXPECT_EQ(modelReads.load(), 3);
}

TEST_F(GeminiApiTest, ThreeUnavailableAnswersAreRetriedAfterTheWaitsThenTheFallbackAnswers) {
    util::AppLog::Capture log;
    // One scripted answer serves every request for its model until it is replaced, so this covers
    // all three attempts.
    server.answer(PRIMARY, unavailable());
    server.answer(FALLBACK, FakeGeminiServer::textAnswer(ANSWER));

    const auto response = generate(*api());

    EXPECT_EQ(response.candidates.at(0).content->parts.at(0).text, ANSWER);
    EXPECT_EQ(server.modelsAsked(),
              (std::vector<std::string>{PRIMARY, PRIMARY, PRIMARY, FALLBACK}));
    // The waits are 500 and 1500 ms, hence attempts at 0, 500 and 2000. The fallback follows the
    // third failure at the same instant, without a wait of its own.
    EXPECT_EQ(requestTimes(), (std::vector<int64_t>{0, 500, 2000, 2000}));
    std::vector<std::string> unavailableLines;
    for (const auto& line : log.lines()) {
        if (line.find(" unavailable (") != std::string::npos) unavailableLines.push_back(line);
    }
    const std::string reason = "Gemini HTTP 503: UNAVAILABLE: The model is overloaded.";
    EXPECT_EQ(unavailableLines,
              (std::vector<std::string>{
                  "[GeminiApi] gemini-3.6-flash unavailable (" + reason + "); attempt 1",
                  "[GeminiApi] gemini-3.6-flash unavailable (" + reason + "); attempt 2",
                  "[GeminiApi] gemini-3.6-flash unavailable (" + reason + "); attempt 3"}));
    // Four requests but one read: the model is settled at the start, so a change of the setting
    // during the waits does not affect a running call.
    EXPECT_EQ(modelReads.load(), 1);
}

// A rate limit is not retried on the same model, since waiting half a second would not help. If
// the fallback fails as well, the caller gets the first failure with its hint on how long to wait,
// and the second one is only logged.
TEST_F(GeminiApiTest, RateLimitGoesStraightToTheFallbackAndKeepsItsOwnText) {
    util::AppLog::Capture log;
    server.answer(PRIMARY, FakeGeminiServer::errorAnswer(429, "RESOURCE_EXHAUSTED", "Quota")
                               .withHeader("Retry-After", "20"));
    server.answer(FALLBACK, unavailable());

    const auto e = failure(*api());

    EXPECT_EQ(e.status(), 429);
    EXPECT_STREQ(e.what(), "Gemini has reached its request limit. Try again in about 20 s.");
    // The fallback appears once although it answers 503, so the retries belong to the primary
    // model alone.
    EXPECT_EQ(server.modelsAsked(), (std::vector<std::string>{PRIMARY, FALLBACK}));
    EXPECT_EQ(requestTimes(), (std::vector<int64_t>{0, 0}));
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[GeminiApi] fallback gemini-3.5-flash-lite failed too (Gemini HTTP 503: "
                        "UNAVAILABLE: The model is overloaded.)"),
              lines.end());
}

TEST_F(GeminiApiTest, RateLimitTextsTakeTheServersWaitAndNameTheService) {
    struct Case {
        const char* name;
        const char* model;
        CannedAnswer answer;
        const char* expected;
    };
    const auto quota = [](std::optional<std::string_view> delay) {
        return FakeGeminiServer::errorAnswer(429, "RESOURCE_EXHAUSTED", "Quota", delay);
    };
    // The header's 20 s win over the body's 7 s. A delay given in milliseconds is not turned into
    // seconds, so the text then falls back to "later", just as it does with no delay at all.
    const Case cases[] = {
        {"header over body", PRIMARY, quota("7s").withHeader("Retry-After", "20"),
         "Gemini has reached its request limit. Try again in about 20 s."},
        {"body when no header", PRIMARY, quota("7s"),
         "Gemini has reached its request limit. Try again in about 7 s."},
        {"milliseconds give no wait", PRIMARY, quota("500ms"),
         "Gemini has reached its request limit. Try again later."},
        {"Gemma names itself", "gemma-4-26b-a4b-it", quota(std::nullopt),
         "Gemma has reached its request limit. Try again later."},
    };
    // The PRIMARY cases move on to the fallback, so it needs an answer too; by failing, it lets
    // the first failure's text come through.
    server.answer(FALLBACK, unavailable());
    for (const Case& c : cases) {
        server.answer(c.model, c.answer);
        EXPECT_STREQ(failure(*api({.resolveModel = sameId}, c.model)).what(), c.expected) << c.name;
    }
    // Gemma has no fallback: one request each.
    EXPECT_EQ(server.requestsFor("gemma-4-26b-a4b-it").size(), 1u);
}

TEST_F(GeminiApiTest, FailuresThatNoRetryMendEndTheCallAtOnce) {
    struct Case {
        const char* name;
        CannedAnswer answer;
        int status;
        const char* message;
    };
    // The texts show three sources for the detail: status and message from the JSON error, the
    // trimmed raw body when it is no JSON, and a fixed phrase when the body is empty.
    const Case cases[] = {
        {"400", FakeGeminiServer::errorAnswer(400, "INVALID_ARGUMENT", "Bad image."), 400,
         "Gemini HTTP 400: INVALID_ARGUMENT: Bad image."},
        {"403 with a body that is no JSON", CannedAnswer::text(403, " Forbidden "), 403,
         "Gemini HTTP 403: Forbidden"},
        {"502 is not retried", CannedAnswer::text(502, ""), 502, "Gemini HTTP 502: Unknown error"},
    };
    const auto client = api();
    for (const Case& c : cases) {
        server.answer(PRIMARY, c.answer);
        // The server keeps requests from all cases, so only the growth counts; exactly one means
        // neither a retry nor a fallback.
        const std::size_t before = server.http().requests().size();
        try {
            (void)generate(*client);
            // Needed because a call that returned normally would also have made one request and
            // would slip past the count below.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const GeminiHttpException& e) {
            EXPECT_EQ(e.status(), c.status) << c.name;
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
        EXPECT_EQ(server.http().requests().size() - before, 1u) << c.name;
    }
}

// The status is 200 but candidates is a string and not an array. The error passes through as
// JsonException, with no second attempt and no fallback.
TEST_F(GeminiApiTest, AnAnswerThatDoesNotDecodeIsNotRetried) {
    server.answer(PRIMARY, CannedAnswer::json(200, R"({"candidates":"none"})"));
    EXPECT_THROW((void)generate(*api()), util::JsonException);
    EXPECT_EQ(server.http().requests().size(), 1u);
}

TEST_F(GeminiApiTest, AnEmptyObjectIsAResponseWithoutCandidates) {
    util::AppLog::Capture log;
    server.answer(PRIMARY, CannedAnswer::json(200, "{}"));
    EXPECT_TRUE(generate(*api()).candidates.empty());
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[GeminiApi] <- candidates=0 text=[]"),
              lines.end());
}

// The three attempts still take place, but the fourth request that PRIMARY would cause is left
// out, as it would go to the same model again.
TEST_F(GeminiApiTest, AModelThatIsItsOwnFallbackIsNotAskedTwice) {
    server.answer("gemini-flash-lite-latest", unavailable());
    const auto e = failure(*api({.resolveModel = sameId}, "gemini-flash-lite-latest"));
    EXPECT_EQ(e.status(), 503);
    EXPECT_EQ(server.http().requests().size(), 3u);
}

TEST_F(GeminiApiTest, TheBudgetIsTestedOnlyBeforeANewAttemptOrTheFallback) {
    struct Case {
        const char* name;
        int64_t budgetMillis;
        CannedAnswer first;
        std::vector<std::string> expectedModels;
    };
    // A limit of 2001 leaves 1 ms at the third attempt. No time passes in virtual terms while the
    // server answers, so the fallback is tested at 2000 too and still goes out.
    const Case cases[] = {
        // The first attempt always runs; after the 500 ms wait a spent budget stops the call.
        {"no budget", 0, unavailable(), {PRIMARY}},
        {"no budget, rate-limited: no fallback",
         0,
         FakeGeminiServer::errorAnswer(429, "RESOURCE_EXHAUSTED", "Quota"),
         {PRIMARY}},
        // Attempts at 0 and 500 ms; at 2000 ms the budget is spent: no third and no fallback.
        {"budget of 1000 ms", 1000, unavailable(), {PRIMARY, PRIMARY}},
        // At 2000 ms the budget still allows the third attempt and then the fallback.
        {"budget of 2001 ms", 2001, unavailable(), {PRIMARY, PRIMARY, PRIMARY, FALLBACK}},
    };
    server.answer(FALLBACK, unavailable());
    for (const Case& c : cases) {
        server.answer(PRIMARY, c.first);
        const std::size_t before = server.modelsAsked().size();
        EXPECT_THROW((void)generate(*api({.totalBudgetMillis = c.budgetMillis})),
                     GeminiHttpException)
            << c.name;
        const auto asked = server.modelsAsked();
        // Cuts off what earlier cases asked for, leaving only the models of this call in order.
        EXPECT_EQ(std::vector<std::string>(asked.begin() + static_cast<std::ptrdiff_t>(before),
                                           asked.end()),
                  c.expectedModels)
            << c.name;
    }
}

TEST_F(GeminiApiTest, WaitingForTheKeyIsNotPartOfTheBudget) {
    server.answer(PRIMARY, unavailable());
    server.answer(FALLBACK, unavailable());
    // Built by hand because the fixture's client gets its key at once, and this test needs one
    // that takes time.
    GeminiApiOptions options{.totalBudgetMillis = 1000, .baseUrl = server.baseUrl()};
    const GeminiApi client(
        *http,
        [this] {
            util::delay(time, 30s);  // a key fetch in progress
            return std::string(KEY);
        },
        [] { return std::string(PRIMARY); }, options, time);
    EXPECT_THROW((void)generate(client), GeminiHttpException);
    // Same result as a 1000 ms budget with an instant key. Had the 30 s counted, the budget would
    // have been spent after the first attempt and the second would be missing.
    EXPECT_EQ(server.modelsAsked(), (std::vector<std::string>{PRIMARY, PRIMARY}));
}

// The number of attempts does not depend on the length of the list: with no waits there are still
// three attempts and the fallback, all at time 0.
TEST_F(GeminiApiTest, WaitsAreTheConfiguredOnesAndTheLastRepeats) {
    server.answer(PRIMARY, unavailable());
    server.answer(FALLBACK, unavailable());
    (void)failure(*api({.retryDelaysMillis = {}}));
    EXPECT_EQ(requestTimes(), (std::vector<int64_t>{0, 0, 0, 0}));

    // A second server starts with an empty request list, so the indexes below count only the
    // requests of this client.
    FakeGeminiServer second;
    second.http().useClock(time);
    second.answer(PRIMARY, unavailable());
    second.answer(FALLBACK, unavailable());
    const GeminiApi oneWait(
        *http, [] { return std::string(KEY); }, [] { return std::string(PRIMARY); },
        {.retryDelaysMillis = {250}, .baseUrl = second.baseUrl()}, time);
    (void)failure(oneWait);
    const auto all = second.http().requests();
    ASSERT_EQ(all.size(), 4u);
    // The third attempt comes at 250 + 250 ms, so the single configured wait was used twice.
    EXPECT_EQ(all[2].receivedAt - all[0].receivedAt, 500ms);
}

TEST_F(GeminiApiTest, AStalledAttemptTimesOutWithTheLocalizedText) {
    server.neverAnswer(PRIMARY);
    // With a budget of 0 no second attempt may start, which leaves exactly one timeout to look at.
    // The server never replies, so the 408 comes from the client itself, and the 1000 ms appear as
    // "1 s" in the text.
    const auto e =
        failure(*api({.retryDelaysMillis = {},
                      .attemptTimeoutMillisFor = [](const std::string&) -> int64_t { return 1000; },
                      .totalBudgetMillis = 0}));
    EXPECT_EQ(e.status(), 408);
    EXPECT_STREQ(e.what(), "Gemini timed out after 1 s");
    EXPECT_EQ(server.http().requests().size(), 1u);
}

TEST_F(GeminiApiTest, TransportFailuresPassUnchangedWithoutRetry) {
    std::string closedUrl;
    {
        // The inner block destroys this server while its address is kept, so that nothing listens
        // there when the client connects.
        testing::FakeHttpServer gone;
        closedUrl = gone.baseUrl();
    }
    const GeminiApi client(
        *http, [] { return std::string(KEY); }, [] { return std::string(PRIMARY); },
        {.baseUrl = closedUrl}, time);
    try {
        (void)generate(client);
        ADD_FAILURE() << "no failure";
    } catch (const HttpException& e) {
        // The failure arrives as a plain HttpException with its cause intact, not wrapped in the
        // Gemini type that carries an HTTP status.
        EXPECT_EQ(e.failure(), HttpFailure::CONNECTION_REFUSED);
    }
}

TEST_F(GeminiApiTest, TheKeyNeverReachesAMessageOrALogLine) {
    util::AppLog::Capture log;
    // The service repeats the key in its own error text, which is the way it could reach a message
    // or the log. The long tail makes the body big enough to show that log lines are cut.
    const std::string echo =
        std::string("API key ") + KEY + " not valid. " + std::string(3000, 'x');
    server.answer(PRIMARY, FakeGeminiServer::errorAnswer(400, "INVALID_ARGUMENT", echo));

    const auto e = failure(*api());

    EXPECT_EQ(std::string(e.what()).find(KEY), std::string::npos) << e.what();
    EXPECT_TRUE(std::string(e.what()).starts_with(
        "Gemini HTTP 400: INVALID_ARGUMENT: API key *** not valid."));
    const auto lines = log.lines();
    // Without any line the loop below would check nothing and still pass.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(KEY), std::string::npos) << line;
        EXPECT_LT(line.size(), 1200u);  // the 3000-character body is cut short
    }
}

// A proxy in front of the service that echoes the address it forwarded, with a key of its own.
TEST_F(GeminiApiTest, AKeyInAnEchoedAddressIsMaskedInTheFailureText) {
    // The key in this address is not the client's own, so masking must go by the key parameter in
    // the address and cannot rely on searching for the known key.
    server.answer(PRIMARY,
                  FakeGeminiServer::errorAnswer(403, "PERMISSION_DENIED",
                                                "blocked https://proxy/v1beta?key=PROXY-SECRET"));
    const auto e = failure(*api());
    EXPECT_STREQ(e.what(),
                 "Gemini HTTP 403: PERMISSION_DENIED: blocked https://proxy/v1beta?key=***");
}

TEST_F(GeminiApiTest, CancellingAWaitEndsTheCallWithNoFurtherRequest) {
    server.answer(PRIMARY, unavailable());
    const auto client = api();
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    // Started in a scope of its own because the fixture's generate would move time on to the end
    // of the call. The lambda refers to the client, which is declared before the scope and so
    // outlives it.
    auto call = scope.async([&] { return client->generate("PROMPT", "image/jpeg", "AAEC"); });
    time.advanceBy(100ms);  // the first attempt has failed; the call waits for the second
    call.cancel();
    EXPECT_THROW((void)call.await(), util::CancelledElsewhere);
    // Goes far beyond the 500 and 2000 ms at which further attempts would be due, so a count of
    // one proves that the waiting call really ended.
    time.advanceBy(10s);
    EXPECT_EQ(server.http().requests().size(), 1u);
}

TEST_F(GeminiApiTest, CancellingARequestEndsTheCallWithNoFurtherRequest) {
    server.neverAnswer(PRIMARY);
    const auto client = api();
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    auto call = scope.async([&] { return client->generate("PROMPT", "image/jpeg", "AAEC"); });
    // Cancelling before the request has arrived would test something else, so the test stops here
    // if none comes. As the server never answers, the call is then certain to be in the middle of
    // its request.
    ASSERT_TRUE(server.http().waitForRequests(1, 5s));
    call.cancel();
    EXPECT_THROW((void)call.await(), util::CancelledElsewhere);
    time.advanceBy(10s);
    EXPECT_EQ(server.http().requests().size(), 1u);
}

// A key of only a space and a tab counts as none. The last check shows that the question is
// answered locally, without asking the service.
TEST_F(GeminiApiTest, HasKeyIsFalseForABlankKey) {
    key = " \t";
    EXPECT_FALSE(api()->hasKey());
    key = KEY;
    EXPECT_TRUE(api()->hasKey());
    EXPECT_TRUE(server.http().requests().empty());
}

}  // namespace
}  // namespace cartavo::data
