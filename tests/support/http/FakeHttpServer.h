#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace cartavo::util {
class TimeSource;
}  // namespace cartavo::util

namespace cartavo::testing {

class TestCertificate;

/// One request as the fake server received it.
struct RecordedRequest {
    std::string method;
    /// The path, percent-decoded.
    std::string path;
    /// The request target as sent: path and query, still encoded.
    std::string target;
    /// The query parameters in the order sent, decoded ("+" read as a blank, as servers do).
    std::vector<std::pair<std::string, std::string>> parameters;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The client's port: requests on one kept-open connection share it.
    int remotePort = 0;
    /// When it arrived, on the monotonic line of the clock given to useClock (the steady clock
    /// otherwise).
    std::chrono::nanoseconds receivedAt{0};

    /// The first header of that name, in any letter case.
    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
    /// The first parameter of that name.
    [[nodiscard]] std::optional<std::string> parameter(std::string_view name) const;
};

/// When each request came, in whole milliseconds after the first of them.
[[nodiscard]] std::vector<int64_t> millisAfterFirst(const std::vector<RecordedRequest>& requests);

/// What a route answers.
struct CannedAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    /// Sends the body in chunks without a Content-Length.
    bool chunked = false;

    [[nodiscard]] static CannedAnswer json(int status, std::string body) {
        return CannedAnswer{.status = status, .body = std::move(body)};
    }
    [[nodiscard]] static CannedAnswer text(int status, std::string body) {
        return CannedAnswer{.status = status, .body = std::move(body), .contentType = "text/plain"};
    }
    CannedAnswer& withHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
};

/// A loopback HTTP server for the tests of service clients: it binds 127.0.0.1 on a port the
/// system picks, answers each route (an exact method and path) with the behaviour set up for it,
/// and records every request. A request no route matches is answered 404 and listed in
/// unexpected(), so a test can tell that nothing it did not plan for was sent.
///
/// Routes may be set up and replaced while the server runs. Handlers run on the server's
/// threads; every member may be called from any thread. The destructor releases the requests
/// that routes hold (never answers, stalls) and stops the server.
class FakeHttpServer {
public:
    using Handler = std::function<CannedAnswer(const RecordedRequest&)>;

    FakeHttpServer();
    /// An https server with that certificate, which must outlive the server.
    explicit FakeHttpServer(const TestCertificate& certificate);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    /// "http://127.0.0.1:<port>" (https for a TLS server).
    [[nodiscard]] std::string baseUrl() const;
    /// The same address with another name for the loopback host ("localhost").
    [[nodiscard]] std::string baseUrlFor(std::string_view host) const;
    [[nodiscard]] int port() const noexcept { return port_; }

    /// Stamps each request with `time`'s monotonic reading (virtual time in a test of waits),
    /// which must outlive the server.
    void useClock(const util::TimeSource& time);

    /// The same answer every time.
    void answer(std::string method, std::string path, CannedAnswer answer);
    /// The answers one after the other, the last one repeating: "fails once, then succeeds" is
    /// {500 answer, 200 answer}.
    void answerInTurn(std::string method, std::string path, std::vector<CannedAnswer> answers);
    /// A 500 answer the first time, `answer` every time after.
    void failOnceThenAnswer(std::string method, std::string path, CannedAnswer answer);
    /// 429 with the header "Retry-After: <retryAfter>" (none when empty), every time.
    void rateLimited(std::string method, std::string path, std::string retryAfter);
    /// `status` with no body at all.
    void answerEmpty(std::string method, std::string path, int status = 200);
    /// An answer computed from the request.
    void handle(std::string method, std::string path, Handler handler);
    /// The answer after `delay` (or when the server ends, whichever is first).
    void answerAfter(std::string method, std::string path, std::chrono::milliseconds delay,
                     CannedAnswer answer);
    /// Reads the request and never answers, until the server ends.
    void neverAnswer(std::string method, std::string path);
    /// Sends the status line and headers of a chunked 200 answer, then not one byte more.
    void stallAfterHeaders(std::string method, std::string path);
    /// A chunked 200 answer of one byte every `interval`, until the client goes away; each
    /// client that left counts in closedConnections().
    void trickle(std::string method, std::string path, std::chrono::milliseconds interval);

    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    [[nodiscard]] std::vector<RecordedRequest> requestsTo(std::string_view path) const;
    [[nodiscard]] std::size_t count(std::string_view path) const;
    /// "METHOD target" of every request no route matched.
    [[nodiscard]] std::vector<std::string> unexpected() const;
    /// Clients that left a trickling answer.
    [[nodiscard]] std::size_t closedConnections() const;

    /// Blocks until `n` requests have arrived in all, or `limit` passed; returns whether they did.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds limit) const;
    /// Blocks until `n` clients have left trickling answers, or `limit` passed.
    bool waitForClosedConnections(std::size_t n, std::chrono::milliseconds limit) const;

private:
    using Route = std::function<void(const RecordedRequest&, httplib::Response&)>;

    void start();
    void route(std::string method, std::string path, Route route);
    void dispatch(const httplib::Request& request, httplib::Response& response);
    // Blocks a handler until `limit` passes or the server ends; true when it ended.
    bool holdFor(std::optional<std::chrono::milliseconds> limit) const;

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread listener_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool ending_ = false;
    const util::TimeSource* time_ = nullptr;
    std::map<std::pair<std::string, std::string>, Route> routes_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::string> unexpected_;
    std::size_t closed_ = 0;
};

}  // namespace cartavo::testing
