// The recognizers over the model services, against loopback Gemini and chat services: the
// prompt and photo they send, how answers and failures become results, the free provider's two
// models, and cancellation passing through.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/network/HttpDefaults.h"
#include "data/recognition/FreeGameRecognitionRepository.h"
#include "data/recognition/GeminiGameRecognitionRepository.h"
#include "data/recognition/OpenVlmGameRecognitionRepository.h"
#include "data/recognition/RecognitionPrompt.h"
#include "domain/model/AppLanguage.h"
#include "domain/model/FreeModels.h"
#include "i18n/Strings.h"
#include "support/InVirtualTime.h"
#include "support/http/FakeChatServer.h"
#include "support/http/FakeGeminiServer.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"
#include "util/text/Base64.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using domain::Failed;
using domain::Identified;
using domain::NotFound;
using domain::RecognitionHints;
using domain::RecognitionResult;
using domain::RecognizedGame;
using testing::CannedAnswer;
using testing::FakeChatServer;
using testing::FakeGeminiServer;

constexpr const char* GEMINI_MODEL = "gemini-3.6-flash";
constexpr const char* OPEN_MODEL = "qwen/qwen3-vl-30b-a3b-instruct";
const std::string GEMMA(domain::FreeModels::GEMMA);
const std::string NEMOTRON(domain::FreeModels::NEMOTRON);
const std::string ANSWER =
    R"({"candidates":[{"title":"Tetris","platform":"Game Boy","confidence":0.8}],"notFound":false})";
const RecognizedGame TETRIS{"Tetris", "Game Boy", std::nullopt, std::nullopt, 0.8f};
const std::vector<uint8_t> PHOTO{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10,
                                 'J',  'F',  'I',  'F',  0xFF, 0xD9};
const RecognitionHints HINTS{.ocrText = "TETRIS\nNintendo",
                             .labelCode = domain::LabelCode{"DMG-TR-USA", "Game Boy", "NTSC-U"}};
const Failed MISSING_KEY{"AI recognition isn't available right now (its key hasn't loaded)"};

std::string repeated(std::string_view piece, std::size_t length) {
    std::string out;
    while (out.size() < length) out += piece;
    return out.substr(0, length);
}

class RemoteRecognizersTest : public ::testing::Test {
protected:
    RemoteRecognizersTest() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        gemini.http().useClock(time);
    }
    ~RemoteRecognizersTest() override {
        EXPECT_TRUE(gemini.unexpected().empty()) << gemini.unexpected().front();
        EXPECT_TRUE(chat.unexpected().empty()) << chat.unexpected().front();
    }

    RecognitionResult recognize(domain::GameRecognitionRepository& recognizer) {
        return testing::inVirtualTime(time, [&] { return recognizer.recognize(PHOTO, HINTS); });
    }

    [[nodiscard]] GeminiApi geminiApi(GeminiApi::KeyProvider key) const {
        return GeminiApi(
            *http, std::move(key), [] { return std::string(GEMINI_MODEL); },
            {.baseUrl = gemini.baseUrl()}, time);
    }
    [[nodiscard]] OpenVlmApi openVlmApi(OpenVlmApi::KeyProvider key) const {
        return OpenVlmApi(
            *http, std::move(key), chat.baseUrl(), [] { return std::string(OPEN_MODEL); },
            {.openRouterBaseUrl = chat.baseUrl()}, time);
    }
    [[nodiscard]] std::shared_ptr<FreeGameRecognitionRepository> free() {
        return freeRecognitionRepository(
            *http,
            [this] {
                ++geminiKeyReads;
                return geminiKey;
            },
            [this] {
                ++openRouterKeyReads;
                return openRouterKey;
            },
            {.geminiBaseUrl = gemini.baseUrl(),
             .openRouterBaseUrl = chat.baseUrl(),
             .time = &time});
    }

    FakeGeminiServer gemini;
    FakeChatServer chat;
    util::VirtualTime time;
    std::unique_ptr<HttpClient> http = defaultHttpClient([](HttpClientConfig& config) {
        config.requestTimeout = 5s;
        config.socketTimeout = 5s;
    });
    std::string geminiKey = "g-key";
    std::string openRouterKey = "or-key";
    std::atomic<int> geminiKeyReads{0};
    std::atomic<int> openRouterKeyReads{0};
};

TEST_F(RemoteRecognizersTest, GeminiSendsThePromptAndPhotoAndParsesTheAnswer) {
    util::AppLog::Capture log;
    gemini.answer(GEMINI_MODEL, FakeGeminiServer::textAnswer(ANSWER));
    const auto api = geminiApi([] { return std::string("g-key"); });
    GeminiGameRecognitionRepository recognizer(api);

    EXPECT_EQ(recognize(recognizer), RecognitionResult{Identified{.game = TETRIS}});

    const auto request = gemini.requestsFor(GEMINI_MODEL).at(0);
    EXPECT_EQ(FakeGeminiServer::promptOf(request), RecognitionPrompt::build(HINTS));
    EXPECT_EQ(FakeGeminiServer::mimeTypeOf(request), "image/jpeg");
    EXPECT_EQ(FakeGeminiServer::imageOf(request), util::base64Encode(PHOTO));
    const auto lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              "[GeminiRecognition] recognize() with 12 bytes, labelCode=LabelCode(code=DMG-TR-USA, "
              "platform=Game Boy, region=NTSC-U)");
    EXPECT_TRUE(lines.back().starts_with("[GeminiRecognition] result=Identified(game="))
        << lines.back();
}

TEST_F(RemoteRecognizersTest, GeminiTakesTheFirstPartThatIsNoThoughtAndNotBlank) {
    struct Case {
        const char* name;
        CannedAnswer answer;
        RecognitionResult expected;
    };
    const Failed noAnswer{"Gemini returned no answer (the image may have been blocked)"};
    const Case cases[] = {
        {"thought, blank, answer",
         FakeGeminiServer::partsAnswer(
             {{.text = R"({"candidates":[{"title":"Thought"}]})", .thought = true},
              {.text = "  \n"},
              {.text = ANSWER}}),
         Identified{.game = TETRIS}},
        {"thoughts only", FakeGeminiServer::partsAnswer({{.text = ANSWER, .thought = true}}),
         noAnswer},
        {"no candidates", CannedAnswer::json(200, R"({"candidates":[],"promptFeedback":{}})"),
         noAnswer},
        {"a candidate without content",
         CannedAnswer::json(200, R"({"candidates":[{"finishReason":"SAFETY"}]})"), noAnswer},
        {"an answer that does not parse", FakeGeminiServer::textAnswer("I cannot tell."),
         Failed{"Couldn't read the model's answer (unexpected format)"}},
        {"an HTTP failure",
         FakeGeminiServer::errorAnswer(400, "INVALID_ARGUMENT", "Image too large"),
         Failed{"Gemini HTTP 400: INVALID_ARGUMENT: Image too large"}},
    };
    const auto api = geminiApi([] { return std::string("g-key"); });
    GeminiGameRecognitionRepository recognizer(api);
    for (const Case& c : cases) {
        util::AppLog::Capture log;
        gemini.answer(GEMINI_MODEL, c.answer);
        EXPECT_EQ(recognize(recognizer), c.expected) << c.name;
        const auto lines = log.lines();
        const bool noText = c.expected == RecognitionResult{noAnswer};
        EXPECT_EQ(
            std::find(lines.begin(), lines.end(), "[RecognitionMapper] no candidate text -> Failed")
                != lines.end(),
            noText)
            << c.name;
    }
}

TEST_F(RemoteRecognizersTest, AMissingKeyFailsWithoutARequestOrALogLine) {
    util::AppLog::Capture log;
    const auto gApi = geminiApi([] { return std::string(" "); });
    const auto oApi = openVlmApi([] { return std::string(); });
    GeminiGameRecognitionRepository geminiRecognizer(gApi);
    OpenVlmGameRecognitionRepository openRecognizer(oApi);

    EXPECT_EQ(recognize(geminiRecognizer), RecognitionResult{MISSING_KEY});
    EXPECT_EQ(recognize(openRecognizer), RecognitionResult{MISSING_KEY});
    EXPECT_TRUE(gemini.http().requests().empty());
    EXPECT_TRUE(chat.requests().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RemoteRecognizersTest, AFailureWithoutMessageGivesTheRequestFailedText) {
    // The key check sees a key; the call itself then fails with an empty message.
    const auto keyOnce = [] {
        return [calls = std::make_shared<std::atomic<int>>(0)]() -> std::string {
            if (calls->fetch_add(1) == 0) return "key";
            throw std::runtime_error("   ");
        };
    };
    const auto gApi = geminiApi(keyOnce());
    const auto oApi = openVlmApi(keyOnce());
    GeminiGameRecognitionRepository geminiRecognizer(gApi);
    OpenVlmGameRecognitionRepository openRecognizer(oApi);
    EXPECT_EQ(recognize(geminiRecognizer), RecognitionResult{Failed{"Gemini request failed"}});
    EXPECT_EQ(recognize(openRecognizer), RecognitionResult{Failed{"Open VLM request failed"}});
}

TEST_F(RemoteRecognizersTest, AFailingKeyCheckReachesTheCaller) {
    const auto api = geminiApi([]() -> std::string { throw std::runtime_error("store broken"); });
    GeminiGameRecognitionRepository recognizer(api);
    EXPECT_THROW((void)recognize(recognizer), std::runtime_error);
}

TEST_F(RemoteRecognizersTest, OpenVlmParsesTheUnfencedAnswerAndReportsTimeOuts) {
    util::AppLog::Capture log;
    chat.answer(OPEN_MODEL, FakeChatServer::contentAnswer("```json\n" + ANSWER + "\n```"));
    const auto api = openVlmApi([] { return std::string("or-key"); });
    OpenVlmGameRecognitionRepository recognizer(api);
    EXPECT_EQ(recognize(recognizer), RecognitionResult{Identified{.game = TETRIS}});
    EXPECT_EQ(FakeChatServer::promptOf(chat.requests().at(0)), RecognitionPrompt::build(HINTS));
    EXPECT_EQ(FakeChatServer::imageUrlOf(chat.requests().at(0)),
              "data:image/jpeg;base64," + util::base64Encode(PHOTO));
    EXPECT_EQ(log.lines().front(), "[OpenVlmRecognition] recognize() with 12 bytes");

    chat.http().neverAnswer("POST", chat.endpointPath());
    const OpenVlmApi slow(
        *http, [] { return std::string("or-key"); }, chat.baseUrl(),
        [] { return std::string(OPEN_MODEL); },
        {.attemptTimeoutMillis = 300, .totalBudgetMillis = 0, .openRouterBaseUrl = chat.baseUrl()},
        time);
    OpenVlmGameRecognitionRepository slowRecognizer(slow);
    EXPECT_EQ(recognize(slowRecognizer), RecognitionResult{Failed{"Timed out"}});
}

TEST_F(RemoteRecognizersTest, FreeNotFoundFromGemmaIsFinal) {
    gemini.answer(GEMMA, FakeGeminiServer::textAnswer(R"({"candidates":[],"notFound":true})"));
    const auto recognizer = free();
    EXPECT_EQ(recognize(*recognizer), RecognitionResult{NotFound{}});
    EXPECT_TRUE(chat.requests().empty());
}

TEST_F(RemoteRecognizersTest, FreeGemmaFailsAndNemotronAnswersWithProofNeeded) {
    util::AppLog::Capture log;
    gemini.answer(GEMMA, FakeGeminiServer::errorAnswer(503, "UNAVAILABLE", "overloaded"));
    chat.answer(NEMOTRON, FakeChatServer::contentAnswer(ANSWER));
    const auto recognizer = free();

    const RecognitionResult proofNeeded = Identified{.game = TETRIS, .needsProof = true};
    EXPECT_EQ(recognize(*recognizer), proofNeeded);

    // Gemma: three attempts 300 and 700 ms apart, no fallback model.
    EXPECT_EQ(gemini.modelsAsked(), (std::vector<std::string>{GEMMA, GEMMA, GEMMA}));
    const auto asked = gemini.http().requests();
    EXPECT_EQ(asked[1].receivedAt - asked[0].receivedAt, 300ms);
    EXPECT_EQ(asked[2].receivedAt - asked[1].receivedAt, 700ms);
    EXPECT_EQ(asked[0].header("x-goog-api-key"), "g-key");
    EXPECT_EQ(asked[0].body.find("thinkingConfig"), std::string::npos);
    // Nemotron on OpenRouter, as it is, without reasoning.
    const auto second = chat.requests().at(0);
    EXPECT_EQ(FakeChatServer::modelOf(second), NEMOTRON);
    EXPECT_NE(second.body.find(R"("reasoning":{"enabled":false})"), std::string::npos);
    EXPECT_EQ(second.header("Authorization"), "Bearer or-key");
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[FreeRecognition] first free model failed (Gemini HTTP 503: UNAVAILABLE: "
                        "overloaded); trying the second"),
              lines.end());
}

TEST_F(RemoteRecognizersTest, FreeBothFailingNamesBothCutTo110) {
    const std::string first = repeated("gemma-is-down ", 300);
    const std::string second = repeated("nemotron-is-down ", 300);
    gemini.answer(GEMMA, FakeGeminiServer::errorAnswer(400, "INVALID_ARGUMENT", first));
    chat.answer(NEMOTRON, FakeChatServer::errorAnswer(400, "400", second));
    const auto recognizer = free();

    const auto result = recognize(*recognizer);

    const std::string firstMessage = "Gemini HTTP 400: INVALID_ARGUMENT: " + first;
    const std::string secondMessage = "Open VLM HTTP 400: " + second;
    EXPECT_EQ(result, RecognitionResult{
                          Failed{"Neither free model could answer: " + firstMessage.substr(0, 110)
                                 + " / " + secondMessage.substr(0, 110)}});
}

TEST_F(RemoteRecognizersTest, FreeWithoutGeminiKeyAsksNemotronAndReadsKeysEveryTime) {
    geminiKey = "";
    chat.answer(NEMOTRON, FakeChatServer::contentAnswer(R"({"notFound":true})"));
    const auto recognizer = free();

    EXPECT_EQ(recognize(*recognizer), RecognitionResult{NotFound{}});
    openRouterKey = "";
    EXPECT_EQ(recognize(*recognizer),
              RecognitionResult{Failed{"Neither free model could answer: " + MISSING_KEY.message
                                       + " / " + MISSING_KEY.message}});

    EXPECT_TRUE(gemini.http().requests().empty());
    EXPECT_EQ(chat.requests().size(), 1u);
    EXPECT_EQ(geminiKeyReads.load(), 2);
    EXPECT_EQ(openRouterKeyReads.load(), 3);  // key check and call, then the key check alone
}

TEST_F(RemoteRecognizersTest, CancellingTheFreeProviderDuringGemmaAsksNoOneElse) {
    gemini.neverAnswer(GEMMA);
    chat.answer(NEMOTRON, FakeChatServer::contentAnswer(ANSWER));
    const auto recognizer = free();
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    auto call = scope.async([&] { return recognizer->recognize(PHOTO, HINTS); });
    ASSERT_TRUE(gemini.http().waitForRequests(1, 5s));

    call.cancel();

    EXPECT_THROW((void)call.await(), util::CancelledElsewhere);
    time.advanceBy(1min);
    EXPECT_EQ(gemini.http().requests().size(), 1u);
    EXPECT_TRUE(chat.requests().empty());
}

// What a recognizer gives its caller when the caller is cancelled once `busy` says the call is
// under way: cancellation passing through, never a result such as Failed.
TEST_F(RemoteRecognizersTest, ACancelledRecognitionIsCancelledNeverFailed) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<domain::GameRecognitionRepository>()> recognizer;
        // Returns once the call waits or its request is out; given the requests made before.
        std::function<void(std::size_t)> busy;
        std::function<std::size_t()> requests;
    };
    const auto geminiUnavailable = [this] {
        gemini.answer(GEMINI_MODEL, FakeGeminiServer::errorAnswer(503, "UNAVAILABLE", "busy"));
    };
    const GeminiApi gApi = geminiApi([] { return std::string("g-key"); });
    const OpenVlmApi oApi = openVlmApi([] { return std::string("or-key"); });
    const Case cases[] = {
        {"gemini, waiting between attempts",
         [&] {
             geminiUnavailable();
             return std::make_unique<GeminiGameRecognitionRepository>(gApi);
         },
         [this](std::size_t) { time.advanceBy(100ms); },
         [this] {
             return gemini.http().requests().size();
         }},
        {"chat, waiting between attempts",
         [&] {
             chat.answer(OPEN_MODEL, FakeChatServer::errorAnswer(503, "503", "busy"));
             return std::make_unique<OpenVlmGameRecognitionRepository>(oApi);
         },
         [this](std::size_t) { time.advanceBy(100ms); },
         [this] {
             return chat.requests().size();
         }},
        {"chat, its request out",
         [&] {
             chat.http().neverAnswer("POST", chat.endpointPath());
             return std::make_unique<OpenVlmGameRecognitionRepository>(oApi);
         },
         [this](std::size_t before) { ASSERT_TRUE(chat.http().waitForRequests(before + 1, 5s)); },
         [this] {
             return chat.http().requests().size();
         }},
    };
    for (const Case& c : cases) {
        const auto recognizer = c.recognizer();
        const std::size_t before = c.requests();
        std::atomic<bool> sawCancelled{false};
        std::optional<RecognitionResult> returned;
        auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
        auto call = scope.async([&] {
            try {
                returned = recognizer->recognize(PHOTO, HINTS);
            } catch (const util::Cancelled&) {
                sawCancelled = true;
                throw;
            }
        });
        c.busy(before);
        call.cancel();
        EXPECT_THROW(call.await(), util::CancelledElsewhere) << c.name;
        time.advanceBy(1min);
        EXPECT_TRUE(sawCancelled) << c.name;
        EXPECT_FALSE(returned.has_value()) << c.name;
        EXPECT_EQ(c.requests() - before, 1u) << c.name << ": no request after the cancellation";
    }
}

}  // namespace
}  // namespace cartavo::data
