// The HTTP client against loopback servers: answers of every status, what goes on the wire, the
// three time-outs, cancellation in flight, connection reuse, transport failures, TLS and the
// body limit. The limits are constructor settings, scaled down here.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/network/FailureMessage.h"
#include "data/network/HttpClient.h"
#include "data/network/HttpDefaults.h"
#include "data/network/HttpException.h"
#include "support/http/FakeHttpServer.h"
#include "support/http/TestCertificate.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using testing::CannedAnswer;
using testing::FakeHttpServer;

struct Item {
    std::string name;
    int64_t cents = 0;
    bool operator==(const Item&) const = default;
};
constexpr auto jsonFields(util::JsonTag<Item>) {
    return util::json::fields(util::json::required("name", &Item::name),
                              util::json::field("cents", &Item::cents));
}

// The app's defaults with limits a test can wait for.
std::unique_ptr<HttpClient> clientWith(milliseconds request, milliseconds socket,
                                       milliseconds connect = 10s) {
    return defaultHttpClient([&](HttpClientConfig& config) {
        config.requestTimeout = request;
        config.socketTimeout = socket;
        config.connectTimeout = connect;
    });
}

HttpFailure failureOf(const HttpClient& client, const HttpRequest& request) {
    try {
        (void)client.execute(request);
    } catch (const HttpException& failure) {
        return failure.failure();
    }
    throw std::logic_error("the exchange did not fail");
}

// A port on which nothing listens: bound, then closed again.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST(HttpClientTest, AnswersOfEveryStatusComeBackAsAnswers) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    const std::vector<Case> cases{
        {"ok", 200, R"({"name":"Zelda"})"},
        {"empty body", 200, ""},
        {"client error", 404, R"({"error":{"message":"No such document"}})"},
        {"rate limited", 429, "slow down"},
        {"server error", 503, "<html>down</html>"},
    };
    FakeHttpServer server;
    const auto client = clientWith(5s, 5s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("GET", "/answer",
                      CannedAnswer::text(c.status, c.body).withHeader("Retry-After", "30"));
        const HttpResponse response =
            client->execute(HttpRequest::get(server.baseUrl() + "/answer"));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.header("retry-after"), "30");
        EXPECT_EQ(response.mediaType(), "text/plain");
    }
    server.rateLimited("GET", "/limited", "120");
    server.failOnceThenAnswer("GET", "/flaky", CannedAnswer::json(200, "{}"));
    server.answerEmpty("GET", "/empty", 204);
    const auto get = [&](const char* path) {
        return client->execute(HttpRequest::get(server.baseUrl() + path));
    };
    const HttpResponse limited = get("/limited");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.header("Retry-After"), "120");
    EXPECT_EQ(get("/flaky").status, 500);
    EXPECT_EQ(get("/flaky").status, 200);
    EXPECT_EQ(get("/flaky").status, 200);
    EXPECT_EQ(get("/empty").status, 204);
    EXPECT_EQ(get("/empty").body, "");
    EXPECT_TRUE(server.unexpected().empty());
    (void)get("/nowhere");
    EXPECT_EQ(server.unexpected(), std::vector<std::string>{"GET /nowhere"});
}

TEST(HttpClientTest, QueryValuesArriveIntactAndAddNoParameter) {
    FakeHttpServer server;
    server.answer("GET", "/search", CannedAnswer::json(200, "{}"));
    const auto client = clientWith(5s, 5s);
    const std::string title = "Zelda & Link #2 = 100% + Pokémon ?x=1";
    (void)client->execute(
        HttpRequest::get(server.baseUrl() + "/search").query("q", title).query("limit", "50"));

    const auto requests = server.requestsTo("/search");
    ASSERT_EQ(requests.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> expected{{"q", title}, {"limit", "50"}};
    EXPECT_EQ(requests[0].parameters, expected);
    EXPECT_EQ(requests[0].target.find('#'), std::string::npos);
    EXPECT_EQ(requests[0].target.find(' '), std::string::npos);
}

TEST(HttpClientTest, SendsFormAndJsonBodiesWithTheirTypesAndAcceptsJson) {
    FakeHttpServer server;
    server.answer("POST", "/token", CannedAnswer::json(200, R"({"name":"Mario","cents":4200})"));
    const auto client = clientWith(5s, 5s);

    const HttpResponse form = client->execute(
        HttpRequest::post(server.baseUrl() + "/token")
            .form({{"grant_type", "refresh_token"}, {"refresh_token", "a+b/c= d"}}));
    EXPECT_EQ(form.json<Item>(), (Item{.name = "Mario", .cents = 4200}));
    (void)client->execute(HttpRequest::post(server.baseUrl() + "/token").json(Item{.name = "Ö"}));
    (void)client->execute(HttpRequest::post(server.baseUrl() + "/token"));

    const auto requests = server.requestsTo("/token");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, "grant_type=refresh_token&refresh_token=a%2Bb%2Fc%3D+d");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, R"({"name":"Ö"})");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[2].body, "");
    EXPECT_EQ(requests[2].header("Content-Type"), std::nullopt);
    for (const auto& request : requests) EXPECT_EQ(request.header("Accept"), "application/json");
}

TEST(HttpClientTest, OnlyJsonAnswersDecodeAsRecords) {
    FakeHttpServer server;
    server.answer("GET", "/html", CannedAnswer::text(200, R"({"name":"x"})"));
    const auto client = clientWith(5s, 5s);
    const HttpResponse response = client->execute(HttpRequest::get(server.baseUrl() + "/html"));
    EXPECT_THROW((void)response.json<Item>(), util::JsonException);
}

TEST(HttpClientTest, AServerThatAnswersTooLateHitsTheRequestLimit) {
    FakeHttpServer server;
    server.answerAfter("GET", "/slow", 2500ms, CannedAnswer::json(200, "{}"));
    const auto client = clientWith(300ms, 5s);
    const auto started = std::chrono::steady_clock::now();
    try {
        (void)client->execute(HttpRequest::get(server.baseUrl() + "/slow"));
        FAIL() << "the exchange should have timed out";
    } catch (const HttpException& failure) {
        EXPECT_EQ(failure.failure(), HttpFailure::REQUEST_TIMEOUT);
        EXPECT_EQ(failureMessage(failure, "fallback"), "Timed out");
    }
    // Ended by the limit, not by the server's late answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
}

TEST(HttpClientTest, HeadersThenSilenceHitTheSocketLimit) {
    FakeHttpServer server;
    server.stallAfterHeaders("GET", "/stall");
    const auto client = clientWith(30s, 300ms);
    EXPECT_EQ(failureOf(*client, HttpRequest::get(server.baseUrl() + "/stall")),
              HttpFailure::SOCKET_TIMEOUT);
}

TEST(HttpClientTest, ARequestMayReplaceTheClientsLimits) {
    FakeHttpServer server;
    server.answer("GET", "/ok", CannedAnswer::json(200, "{}"));
    server.neverAnswer("GET", "/never");
    const auto client = clientWith(30s, 30s);
    (void)client->execute(HttpRequest::get(server.baseUrl() + "/ok"));
    // On the connection the first exchange left open: still a request time-out, not a connect one.
    EXPECT_EQ(
        failureOf(*client, HttpRequest::get(server.baseUrl() + "/never").timeouts(300ms, 30s)),
        HttpFailure::REQUEST_TIMEOUT);
    EXPECT_EQ(server.requestsTo("/never").at(0).remotePort,
              server.requestsTo("/ok").at(0).remotePort);
}

TEST(HttpClientTest, AConnectionNobodyAcceptsHitsTheConnectLimit) {
    // A listener whose queue is full: the kernel drops further handshakes, so connecting hangs.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        (void)::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        fillers.push_back(filler);
    }
    const auto client = clientWith(30s, 30s, 300ms);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    EXPECT_EQ(failureOf(*client, HttpRequest::get(url)), HttpFailure::CONNECT_TIMEOUT);
    for (const int fd : fillers) ::close(fd);
    ::close(listener);
}

TEST(HttpClientTest, CancellingARequestInFlightEndsItAtOnceAndClosesItsConnection) {
    FakeHttpServer server;
    server.trickle("GET", "/trickle", 20ms);
    server.answer("GET", "/after", CannedAnswer::json(200, "{}"));
    const auto client = clientWith(30s, 30s);

    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    auto pending = scope.async(
        [&] { return client->execute(HttpRequest::get(server.baseUrl() + "/trickle")); });
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    const auto cancelled = std::chrono::steady_clock::now();
    scope.cancel();
    scope.join();
    // The limits are 30 s: the transfer ended on the cancellation itself.
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 200ms);
    EXPECT_THROW((void)pending.await(), util::CancelledElsewhere);
    EXPECT_TRUE(server.waitForClosedConnections(1, 5s));

    // The next exchange gets a connection of its own, not the abandoned one.
    (void)client->execute(HttpRequest::get(server.baseUrl() + "/after"));
    EXPECT_NE(server.requestsTo("/after").at(0).remotePort,
              server.requestsTo("/trickle").at(0).remotePort);
}

TEST(HttpClientTest, ConsecutiveExchangesReuseTheirConnection) {
    FakeHttpServer server;
    server.answer("GET", "/a", CannedAnswer::json(200, "{}"));
    const auto client = clientWith(5s, 5s);
    for (int i = 0; i < 3; ++i) (void)client->execute(HttpRequest::get(server.baseUrl() + "/a"));
    const auto requests = server.requestsTo("/a");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].remotePort, requests[0].remotePort);
    EXPECT_EQ(requests[2].remotePort, requests[0].remotePort);
}

TEST(HttpClientTest, TransportFailuresAreToldApart) {
    const auto client = clientWith(5s, 5s, 5s);
    struct Case {
        const char* name;
        std::string url;
        HttpFailure expected;
    };
    const std::vector<Case> cases{
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/",
         HttpFailure::CONNECTION_REFUSED},
        // .invalid never resolves (RFC 6761).
        {"unknown host", "http://no-such-host.invalid/", HttpFailure::HOST_NOT_FOUND},
        {"other scheme", "ftp://127.0.0.1/file", HttpFailure::BAD_URL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)client->execute(HttpRequest::get(c.url));
            ADD_FAILURE() << "no failure";
        } catch (const HttpException& failure) {
            EXPECT_EQ(failure.failure(), c.expected);
            EXPECT_FALSE(failure.isTimeout());
            const std::string shown = failureMessage(failure, "fallback");
            EXPECT_NE(shown, "Timed out");
            EXPECT_NE(shown, "fallback");
        }
    }
}

TEST(HttpClientTest, TlsPeersAreVerified) {
    const testing::TestCertificate certificate;
    FakeHttpServer server(certificate);
    server.answer("GET", "/secure", CannedAnswer::json(200, R"({"name":"ok"})"));

    // Not signed by an authority of the system: refused.
    const auto strict = clientWith(5s, 5s);
    EXPECT_EQ(failureOf(*strict, HttpRequest::get(server.baseUrlFor("localhost") + "/secure")),
              HttpFailure::TLS);

    const auto trusting = defaultHttpClient(
        [&](HttpClientConfig& config) { config.caFile = certificate.caFile().string(); });
    EXPECT_EQ(
        trusting->execute(HttpRequest::get(server.baseUrlFor("localhost") + "/secure")).status,
        200);
    // The name must match the certificate too, whoever signed it: it names localhost only.
    EXPECT_EQ(failureOf(*trusting, HttpRequest::get(server.baseUrl() + "/secure")),
              HttpFailure::TLS);
}

TEST(HttpClientTest, RedirectsAreFollowedButNeverFromHttpsToHttp) {
    FakeHttpServer plain;
    plain.answer("GET", "/target", CannedAnswer::json(200, R"({"name":"here"})"));
    plain.answer("GET", "/moved",
                 CannedAnswer::text(302, "").withHeader("Location", plain.baseUrl() + "/target"));
    const testing::TestCertificate certificate;
    FakeHttpServer secure(certificate);
    secure.answer("GET", "/downgrade",
                  CannedAnswer::text(302, "").withHeader("Location", plain.baseUrl() + "/target"));
    const auto client = defaultHttpClient(
        [&](HttpClientConfig& config) { config.caFile = certificate.caFile().string(); });

    const HttpResponse moved = client->execute(HttpRequest::get(plain.baseUrl() + "/moved"));
    EXPECT_EQ(moved.status, 200);
    EXPECT_EQ(moved.json<Item>().name, "here");
    EXPECT_EQ(failureOf(*client, HttpRequest::get(secure.baseUrlFor("localhost") + "/downgrade")),
              HttpFailure::BAD_URL);
    EXPECT_EQ(plain.count("/target"), 1u);
}

TEST(HttpClientTest, BodiesPastTheLimitAreCutOff) {
    FakeHttpServer server;
    server.answer("GET", "/exact", CannedAnswer::text(200, std::string(1000, 'x')));
    server.answer("GET", "/sized", CannedAnswer::text(200, std::string(1001, 'x')));
    CannedAnswer chunked = CannedAnswer::text(200, std::string(5000, 'x'));
    chunked.chunked = true;
    server.answer("GET", "/chunked", chunked);
    // Compressed on the wire, 100 000 bytes once decoded: the limit counts decoded bytes.
    server.answer("GET", "/packed", CannedAnswer::json(200, std::string(100000, ' ') + "{}"));
    const auto client =
        defaultHttpClient([](HttpClientConfig& config) { config.maxBodyBytes = 1000; });

    EXPECT_EQ(client->execute(HttpRequest::get(server.baseUrl() + "/exact")).body.size(), 1000u);
    for (const char* path : {"/sized", "/chunked", "/packed"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW((void)client->execute(HttpRequest::get(server.baseUrl() + path)),
                     HttpBodyTooLargeException);
    }
}

TEST(HttpClientTest, HeadersWithLineBreaksAreRefusedBeforeAnythingIsSent) {
    FakeHttpServer server;
    server.answer("GET", "/h", CannedAnswer::json(200, "{}"));
    const auto client = clientWith(5s, 5s);
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"Authorization", "Bearer x\r\nX-Injected: 1"}, {"X-Evil\nHost", "a"}, {"", "a"}}) {
        EXPECT_THROW(
            (void)client->execute(HttpRequest::get(server.baseUrl() + "/h").header(name, value)),
            std::invalid_argument);
    }
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace cartavo::data
