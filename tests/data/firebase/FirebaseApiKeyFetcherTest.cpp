// The key fetch against a fake backend speaking the wire formats of its three services.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "data/firebase/FirebaseApiKeyFetcher.h"
#include "data/firebase/SettingsFirebaseSessionStore.h"
#include "data/keys/ApiKeysFetchException.h"
#include "data/network/HttpDefaults.h"
#include "data/settings/InMemoryKeyValueStore.h"
#include "data/settings/SettingsKeys.h"
#include "support/http/FakeHttpServer.h"
#include "support/http/FirebaseWire.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"
#include "util/json/JsonException.h"
#include "util/time/Clock.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using domain::ApiKeys;
using domain::ApiKeysProblem;
using testing::CannedAnswer;
using testing::FakeHttpServer;
namespace wire = testing::firebase;

constexpr const char* PROJECT = "cartavo-test";
constexpr const char* WEB_KEY = "AIzaWEBKEY-0123456789-abcdefghijklmnop";

const std::vector<std::pair<std::string, std::string>> ALL_FIELDS{
    {"geminiApiKey", "GEMINI-SECRET"},
    {"openRouterApiKey", "OPENROUTER-SECRET"},
    {"ebayAppId", "EBAY-APP-SECRET"},
    {"ebayCertId", "EBAY-CERT-SECRET"},
    {"priceChartingApiKey", "PC-SECRET"}};
const ApiKeys ALL_KEYS{.gemini = "GEMINI-SECRET",
                       .openRouter = "OPENROUTER-SECRET",
                       .ebayAppId = "EBAY-APP-SECRET",
                       .ebayCertId = "EBAY-CERT-SECRET",
                       .priceCharting = "PC-SECRET"};

class FirebaseApiKeyFetcherTest : public ::testing::Test {
protected:
    FirebaseApiKeyFetcherTest()
        : http(defaultHttpClient([](HttpClientConfig& config) {
              config.requestTimeout = 2s;
              config.socketTimeout = 2s;
          })),
          fetcher(*http, FirebaseConfig{PROJECT, WEB_KEY}, store, clock,
                  FirebaseEndpoints{server.baseUrl(), server.baseUrl(), server.baseUrl()}) {}

    ~FirebaseApiKeyFetcherTest() override {
        EXPECT_TRUE(server.unexpected().empty()) << server.unexpected().front();
    }

    ApiKeysFetchException failure() {
        try {
            (void)fetcher.fetch();
        } catch (const ApiKeysFetchException& e) {
            return e;
        }
        throw std::logic_error("the fetch did not fail with ApiKeysFetchException");
    }

    [[nodiscard]] std::size_t signUps() const { return server.count(wire::SIGN_UP_PATH); }
    [[nodiscard]] std::size_t refreshes() const { return server.count(wire::TOKEN_PATH); }
    [[nodiscard]] std::size_t reads() const { return server.count(DOCUMENT); }

    const std::string DOCUMENT = wire::keyDocumentPath(PROJECT);
    FakeHttpServer server;
    util::ManualClock clock{util::Instant::fromEpochSeconds(1'700'000'000)};
    InMemoryKeyValueStore settings;
    SettingsFirebaseSessionStore store{settings};
    std::unique_ptr<HttpClient> http;
    FirebaseApiKeyFetcher fetcher;
};

TEST_F(FirebaseApiKeyFetcherTest, SignsUpOnceAndReusesTheIdToken) {
    server.answer("POST", std::string(wire::SIGN_UP_PATH), wire::signUpReply("id-1", "refresh-1"));
    auto fields = ALL_FIELDS;
    fields[3] = {"ebayCertId", "  EBAY-CERT-SECRET \n"};
    server.answer("GET", DOCUMENT, wire::keyDocument(fields));

    EXPECT_EQ(fetcher.fetch(), ALL_KEYS);
    EXPECT_EQ(settings.getString("firebase_refresh_token"), "refresh-1");
    const auto signUp = server.requestsTo(wire::SIGN_UP_PATH).at(0);
    EXPECT_EQ(signUp.method, "POST");
    EXPECT_EQ(signUp.parameter("key"), WEB_KEY);
    EXPECT_EQ(signUp.body, R"({"returnSecureToken":true})");
    EXPECT_EQ(signUp.header("Content-Type"), "application/json");

    clock.advance(3539s);
    EXPECT_EQ(fetcher.fetch(), ALL_KEYS);
    EXPECT_EQ(server.requests().size(), 3u);  // the second fetch made only the document read
    for (const auto& read : server.requestsTo(DOCUMENT)) {
        EXPECT_EQ(read.header("Authorization"), "Bearer id-1");
    }
}

TEST_F(FirebaseApiKeyFetcherTest, MissingOrOddFieldsReadAsEmptyKeys) {
    server.answer("POST", std::string(wire::SIGN_UP_PATH), wire::signUpReply("id-1", "r"));
    server.answer("GET", DOCUMENT,
                  CannedAnswer::json(200, R"({"fields":{"geminiApiKey":{"integerValue":"7"},
                      "openRouterApiKey":{"stringValue":null},"ebayAppId":"plain",
                      "ebayCertId":{"stringValue":{"x":1}},"priceChartingApiKey":{"stringValue":" pc "}}})"));
    EXPECT_EQ(fetcher.fetch(), (ApiKeys{.priceCharting = "pc"}));
}

TEST_F(FirebaseApiKeyFetcherTest, ARefusedTokenIsRenewedOnceAndTheDocumentReadAgain) {
    store.setRefreshToken("stored-refresh");
    server.answerInTurn(
        "POST", std::string(wire::TOKEN_PATH),
        {wire::refreshReply("id-a", std::nullopt), wire::refreshReply("id-b", "r2")});
    server.answerInTurn(
        "GET", DOCUMENT,
        {wire::errorReply(401, "UNAUTHENTICATED", "expired"), wire::keyDocument(ALL_FIELDS)});
    EXPECT_EQ(fetcher.fetch(), ALL_KEYS);
    EXPECT_EQ(refreshes(), 2u);
    EXPECT_EQ(reads(), 2u);
    const auto refresh = server.requestsTo(wire::TOKEN_PATH).at(0);
    EXPECT_EQ(refresh.body, "grant_type=refresh_token&refresh_token=stored-refresh");
    EXPECT_EQ(refresh.parameter("key"), WEB_KEY);
    EXPECT_EQ(server.requestsTo(DOCUMENT).at(1).header("Authorization"), "Bearer id-b");
    EXPECT_EQ(store.refreshToken(), "r2");
}

TEST_F(FirebaseApiKeyFetcherTest, ASecondRefusalEndsTheFetchWithoutAThirdRead) {
    store.setRefreshToken("stored-refresh");
    server.answer("POST", std::string(wire::TOKEN_PATH), wire::refreshReply("id-a", std::nullopt));
    server.answer("GET", DOCUMENT, wire::errorReply(401, "UNAUTHENTICATED", "nope"));
    const ApiKeysFetchException e = failure();
    EXPECT_EQ(e.problem(), ApiKeysProblem::ACCESS_DENIED);
    EXPECT_STREQ(e.what(), "Firestore refused: UNAUTHENTICATED: nope");
    EXPECT_EQ(reads(), 2u);
    EXPECT_EQ(store.refreshToken(), "stored-refresh");
}

TEST_F(FirebaseApiKeyFetcherTest, ADeadSessionIsDroppedAndANewUserSignedUp) {
    store.setRefreshToken("dead-refresh");
    server.answer("POST", std::string(wire::TOKEN_PATH),
                  wire::errorReply(400, "INVALID_ARGUMENT", "TOKEN_EXPIRED"));
    server.answer("POST", std::string(wire::SIGN_UP_PATH),
                  wire::signUpReply("id-new", "refresh-new"));
    server.answer("GET", DOCUMENT, wire::keyDocument(ALL_FIELDS));
    util::AppLog::Capture log(true);
    EXPECT_EQ(fetcher.fetch(), ALL_KEYS);
    EXPECT_EQ(signUps(), 1u);
    EXPECT_EQ(store.refreshToken(), "refresh-new");
    EXPECT_EQ(server.requestsTo(DOCUMENT).at(0).header("Authorization"), "Bearer id-new");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[FirebaseKeys] stored Firebase session no longer works "
                               "(INVALID_ARGUMENT: TOKEN_EXPIRED); signing up again",
                               "[FirebaseKeys] signed in as a new anonymous Firebase user"}));

    // Dropped from the settings even when the new sign-up fails.
    store.setRefreshToken("dead-again");
    clock.advance(24h);
    server.answer("POST", std::string(wire::SIGN_UP_PATH), CannedAnswer::text(503, ""));
    EXPECT_EQ(failure().problem(), ApiKeysProblem::SERVER);
    EXPECT_FALSE(settings.has(SettingsKeys::FIREBASE_REFRESH_TOKEN));
}

TEST_F(FirebaseApiKeyFetcherTest, FailuresNameTheirProblem) {
    const std::string longBody(300, 'x');
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // a refresh token in the store
        std::optional<CannedAnswer> signUp;
        std::optional<CannedAnswer> refresh;
        std::optional<CannedAnswer> document;
        ApiKeysProblem problem;
        std::string message;
    };
    // Tokens as long as real ones: the failure texts mask them wherever an answer repeats them.
    const auto signedUp = wire::signUpReply("id-token-0123456789", "refresh-token-0123456789");
    const std::vector<Case> cases{
        {"sign-up refused",
         {},
         wire::errorReply(400, "ADMIN_ONLY_OPERATION", "no"),
         {},
         {},
         ApiKeysProblem::ACCESS_DENIED,
         "Firebase anonymous sign-in failed: ADMIN_ONLY_OPERATION: no"},
        {"sign-up rate-limited",
         {},
         wire::errorReply(429, "RESOURCE_EXHAUSTED", "later"),
         {},
         {},
         ApiKeysProblem::SERVER,
         "Firebase anonymous sign-in failed: RESOURCE_EXHAUSTED: later"},
        {"sign-up not an object",
         {},
         CannedAnswer::json(200, "[]"),
         {},
         {},
         ApiKeysProblem::SERVER,
         "Unreadable Firebase reply"},
        {"sign-up without token",
         {},
         wire::signUpReply(std::nullopt, "refresh-token-0123456789"),
         {},
         {},
         ApiKeysProblem::SERVER,
         "Firebase sign-in gave no token"},
        {"sign-up with a blank token",
         {},
         wire::signUpReply("  ", "refresh-token-0123456789"),
         {},
         {},
         ApiKeysProblem::SERVER,
         "Firebase sign-in gave no token"},
        {"refresh refused",
         "stored-refresh-token-0123456789",
         {},
         wire::errorReply(400, "INVALID_ARGUMENT", "bad grant"),
         {},
         ApiKeysProblem::ACCESS_DENIED,
         "Firebase sign-in failed: INVALID_ARGUMENT: bad grant"},
        {"refresh unavailable",
         "stored-refresh-token-0123456789",
         {},
         CannedAnswer::text(503, ""),
         {},
         ApiKeysProblem::SERVER,
         "Firebase sign-in failed: "},
        {"document array",
         {},
         signedUp,
         {},
         CannedAnswer::json(200, "[1]"),
         ApiKeysProblem::SERVER,
         "Unreadable key document"},
        {"document without fields",
         {},
         signedUp,
         {},
         CannedAnswer::json(200, R"({"name":"x"})"),
         ApiKeysProblem::SERVER,
         "Unreadable key document"},
        {"document not JSON",
         {},
         signedUp,
         {},
         CannedAnswer::text(200, "<html>"),
         ApiKeysProblem::SERVER,
         "Unreadable key document"},
        {"no document",
         {},
         signedUp,
         {},
         wire::errorReply(404, "NOT_FOUND", "whatever"),
         ApiKeysProblem::MISSING,
         "No key document in Firestore"},
        {"document forbidden",
         {},
         signedUp,
         {},
         CannedAnswer::json(403, R"({"error":{"message":"Missing or insufficient permissions."}})"),
         ApiKeysProblem::ACCESS_DENIED,
         "Firestore refused: Missing or insufficient permissions."},
        {"document server error",
         {},
         signedUp,
         {},
         CannedAnswer::text(500, longBody),
         ApiKeysProblem::SERVER,
         "Firestore HTTP 500: " + longBody.substr(0, 200)},
        {"error with status only",
         {},
         signedUp,
         {},
         CannedAnswer::json(502, R"({"error":{"status":"UNAVAILABLE"}})"),
         ApiKeysProblem::SERVER,
         "Firestore HTTP 502: UNAVAILABLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.setRefreshToken(c.stored);
        server.answer("POST", std::string(wire::SIGN_UP_PATH),
                      c.signUp.value_or(CannedAnswer::text(599, "unused")));
        server.answer("POST", std::string(wire::TOKEN_PATH),
                      c.refresh.value_or(CannedAnswer::text(599, "unused")));
        server.answer("GET", DOCUMENT, c.document.value_or(CannedAnswer::text(599, "unused")));
        clock.advance(24h);  // no id token from an earlier case is still fresh
        const ApiKeysFetchException e = failure();
        EXPECT_EQ(e.problem(), c.problem);
        EXPECT_EQ(e.what(), c.message);
        if (c.stored) {
            EXPECT_EQ(store.refreshToken(), c.stored) << "a failed refresh keeps it";
        }
    }
}

TEST_F(FirebaseApiKeyFetcherTest, AnUnreachableBackendIsOffline) {
    const FirebaseEndpoints nowhere{"http://127.0.0.1:1", "http://127.0.0.1:1",
                                    "http://127.0.0.1:1"};
    FirebaseApiKeyFetcher offline(*http, FirebaseConfig{PROJECT, WEB_KEY}, store, clock, nowhere);
    try {
        (void)offline.fetch();
        FAIL() << "no failure";
    } catch (const ApiKeysFetchException& e) {
        EXPECT_EQ(e.problem(), ApiKeysProblem::OFFLINE);
        EXPECT_STREQ(e.what(), "Couldn't reach Firebase (CONNECTION_REFUSED)");
    }
}

TEST_F(FirebaseApiKeyFetcherTest, AMemberOfTheWrongKindFailsUnconverted) {
    server.answer("POST", std::string(wire::SIGN_UP_PATH),
                  CannedAnswer::json(200, R"({"idToken":{"nested":true}})"));
    EXPECT_THROW((void)fetcher.fetch(), util::JsonException);
}

TEST_F(FirebaseApiKeyFetcherTest, TheAnnouncedLifetimeDecidesHowLongTheTokenIsReused) {
    struct Case {
        const char* name;
        std::optional<std::string> expiresIn;
        std::chrono::seconds reused;  // still reused just before this, not at it
    };
    const std::vector<Case> cases{
        {"an hour", "3600", 3540s},
        {"not a number", "soon", 3540s},
        {"missing", std::nullopt, 3540s},
        {"plus sign", "+120", 60s},
        {"beyond 64 bits", "99999999999999999999999", 3540s},
        {"absurdly long", "315360000", 3540s},
        {"within the margin", "45", 0s},
        {"negative", "-9223372036854775808", 0s},
    };
    server.answer("GET", DOCUMENT, wire::keyDocument(ALL_FIELDS));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("POST", std::string(wire::SIGN_UP_PATH),
                      wire::signUpReply("id", std::nullopt, c.expiresIn));
        clock.advance(48h);
        const std::size_t before = signUps();
        (void)fetcher.fetch();
        ASSERT_EQ(signUps(), before + 1);
        if (c.reused > 0s) {
            clock.advance(c.reused - 1s);
            (void)fetcher.fetch();
            EXPECT_EQ(signUps(), before + 1);
            clock.advance(1s);
        }
        (void)fetcher.fetch();
        EXPECT_EQ(signUps(), before + 2);
    }
}

TEST_F(FirebaseApiKeyFetcherTest, FetchesRunOneAfterTheOtherAndShareTheToken) {
    server.answer("POST", std::string(wire::SIGN_UP_PATH), wire::signUpReply("id-1", "r"));
    server.answer("GET", DOCUMENT, wire::keyDocument(ALL_FIELDS));
    auto scope = util::TaskScope::structured(util::Dispatchers::io());
    auto first = scope.async([&] { return fetcher.fetch(); });
    auto second = scope.async([&] { return fetcher.fetch(); });
    scope.join();
    EXPECT_EQ(first.await(), ALL_KEYS);
    EXPECT_EQ(second.await(), ALL_KEYS);
    EXPECT_EQ(signUps(), 1u);
}

TEST_F(FirebaseApiKeyFetcherTest, CancellingAFetchReleasesTheLock) {
    server.answer("POST", std::string(wire::SIGN_UP_PATH), wire::signUpReply("id-1", "r"));
    server.neverAnswer("GET", DOCUMENT);
    {
        auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
        auto pending = scope.async([&] { return fetcher.fetch(); });
        ASSERT_TRUE(server.waitForRequests(2, 5s));
        scope.cancel();
        scope.join();
        EXPECT_THROW((void)pending.await(), util::CancelledElsewhere);
    }
    server.answer("GET", DOCUMENT, wire::keyDocument(ALL_FIELDS));
    EXPECT_EQ(fetcher.fetch(), ALL_KEYS);
}

TEST_F(FirebaseApiKeyFetcherTest, NoKeyOrTokenReachesTheLogOrAFailureText) {
    util::AppLog::Capture log(true);
    const auto logging = defaultHttpClient([](HttpClientConfig& config) {
        config.logging = true;
        config.requestTimeout = 2s;
    });
    FirebaseApiKeyFetcher loud(
        *logging, FirebaseConfig{PROJECT, WEB_KEY}, store, clock,
        FirebaseEndpoints{server.baseUrl(), server.baseUrl(), server.baseUrl()});
    server.answer("POST", std::string(wire::SIGN_UP_PATH),
                  wire::signUpReply("ID-TOKEN-SECRET", "REFRESH-SECRET"));
    server.answerInTurn("GET", DOCUMENT,
                        {wire::errorReply(500, "INTERNAL", "boom"), wire::keyDocument(ALL_FIELDS)});
    std::vector<std::string> texts;
    try {
        (void)loud.fetch();
    } catch (const ApiKeysFetchException& e) {
        texts.emplace_back(e.what());
    }
    EXPECT_EQ(loud.fetch(), ALL_KEYS);
    texts.push_back(toString(FirebaseConfig{PROJECT, WEB_KEY}));
    for (const std::string& line : log.lines()) texts.push_back(line);
    ASSERT_GT(texts.size(), 3u);
    for (const std::string& text : texts) {
        for (const char* secret : {WEB_KEY, "ID-TOKEN-SECRET", "REFRESH-SECRET", "GEMINI-SECRET",
                                   "EBAY-CERT-SECRET", "PC-SECRET"}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }
}

// A proxy's or the backend's error answer that echoes the address (with the web key) or the
// token it was sent reached the log and the crash report as it came.
TEST_F(FirebaseApiKeyFetcherTest, AnErrorAnswerEchoingTheKeyOrTokenIsMasked) {
    const std::string echo = std::string("denied for https://firestore/v1/x?key=") + WEB_KEY
                             + " with Bearer ID-TOKEN-SECRET, also ?key=OTHER-SECRET";
    server.answer("POST", std::string(wire::SIGN_UP_PATH),
                  wire::signUpReply("ID-TOKEN-SECRET", "REFRESH-SECRET"));
    for (const int status : {403, 500}) {
        server.answer("GET", DOCUMENT, wire::errorReply(status, "PERMISSION_DENIED", echo));
        const std::string text = failure().what();
        EXPECT_NE(text.find("PERMISSION_DENIED: denied for https://firestore/v1/x?key=*** with "
                            "Bearer ***, also ?key=***"),
                  std::string::npos)
            << text;
    }
    clock.advance(std::chrono::hours(2));  // the id token has expired: the stored session is used
    server.answer("POST", std::string(wire::TOKEN_PATH),
                  wire::errorReply(400, "INVALID_GRANT_TYPE", "refresh_token=REFRESH-SECRET"));
    const std::string refreshed = failure().what();
    EXPECT_EQ(refreshed.find("REFRESH-SECRET"), std::string::npos) << refreshed;
}

TEST(FirebaseConfigTest, IsSetUpOnlyWithBothFields) {
    EXPECT_TRUE((FirebaseConfig{"p", "k"}.isSetUp()));
    EXPECT_FALSE((FirebaseConfig{"p", " "}.isSetUp()));
    EXPECT_FALSE((FirebaseConfig{"", "k"}.isSetUp()));
    EXPECT_EQ(toString(FirebaseConfig{"cartavo-app", "AIzaSecret"}),
              "FirebaseConfig(projectId=cartavo-app, apiKey=set)");
}

}  // namespace
}  // namespace cartavo::data
