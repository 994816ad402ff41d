// libcurl loaded by the HTTP client's first exchange rather than with the program: when it loads,
// exchanges that start together on a fresh client, and a libcurl that cannot be had.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/network/FailureMessage.h"
#include "data/network/HttpClient.h"
#include "data/network/HttpDefaults.h"
#include "data/network/HttpException.h"
#include "support/http/FakeHttpServer.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using testing::CannedAnswer;
using testing::FakeHttpServer;

bool curlIsLoaded() {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

// Taken before any test runs: a program linked with libcurl has it loaded by now.
const bool curlLoadedAtStart = curlIsLoaded();

std::unique_ptr<HttpClient> clientOn(const std::string& library) {
    return defaultHttpClient([&](HttpClientConfig& config) {
        config.requestTimeout = 5s;
        config.curlLibrary = library;
    });
}

TEST(HttpClientLoadingTest, LibcurlLoadsAtTheFirstExchangeNotWithTheProgramOrTheClient) {
    EXPECT_FALSE(curlLoadedAtStart) << "the program links libcurl";
    // ctest runs each test in a process of its own; run together, an earlier one may have loaded
    // it.
    if (curlIsLoaded()) GTEST_SKIP() << "an earlier test of this process loaded libcurl";

    FakeHttpServer server;
    server.answer("GET", "/first", CannedAnswer::json(200, "{}"));
    const auto client = clientOn("libcurl.so.4");
    EXPECT_FALSE(curlIsLoaded()) << "making the client loaded libcurl";
    EXPECT_EQ(client->execute(HttpRequest::get(server.baseUrl() + "/first")).status, 200);
    EXPECT_TRUE(curlIsLoaded());
}

TEST(HttpClientLoadingTest, ExchangesStartedTogetherOnAFreshClientAllReachLibcurl) {
    constexpr int THREADS = 8;
    const auto client = clientOn("libcurl.so.4");
    std::latch ready(THREADS);
    std::vector<std::optional<HttpFailure>> failures(THREADS);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < THREADS; ++i) {
            threads.emplace_back([&, i] {
                ready.arrive_and_wait();
                try {
                    // Refused by curl itself, so no server is needed to see that it ran.
                    (void)client->execute(HttpRequest::get("ftp://127.0.0.1/file"));
                } catch (const HttpException& failure) {
                    failures[i] = failure.failure();
                }
            });
        }
    }
    EXPECT_EQ(failures, std::vector<std::optional<HttpFailure>>(THREADS, HttpFailure::BAD_URL));
}

TEST(HttpClientLoadingTest, ALibcurlThatCannotBeHadFailsEveryExchangeAsATransportFailure) {
    struct Case {
        const char* name;
        std::string library;
        // What the failure's message names.
        std::string named;
    };
    const std::vector<Case> cases{
        {"no such file", "/nonexistent/libcurl.so.4", "/nonexistent/libcurl.so.4"},
        // Loads, but is no libcurl.
        {"a library without curl's functions", "libc.so.6", "curl_global_init"},
    };
    FakeHttpServer server;
    server.answer("GET", "/never", CannedAnswer::json(200, "{}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto client = clientOn(c.library);
        for (const char* attempt : {"first exchange", "next exchange"}) {
            SCOPED_TRACE(attempt);
            try {
                (void)client->execute(HttpRequest::get(server.baseUrl() + "/never"));
                ADD_FAILURE() << "no failure";
            } catch (const HttpException& failure) {
                EXPECT_EQ(failure.failure(), HttpFailure::OTHER);
                EXPECT_FALSE(failure.isTimeout());
                EXPECT_NE(std::string(failure.what()).find(c.named), std::string::npos)
                    << failure.what();
                EXPECT_NE(failureMessage(failure, "fallback"), "fallback");
            }
        }
    }
    EXPECT_TRUE(server.requestsTo("/never").empty());

    // The failures are kept per library: a client on the real one still works.
    server.answer("GET", "/works", CannedAnswer::json(200, "{}"));
    EXPECT_EQ(
        clientOn("libcurl.so.4")->execute(HttpRequest::get(server.baseUrl() + "/works")).status,
        200);
}

}  // namespace
}  // namespace cartavo::data
