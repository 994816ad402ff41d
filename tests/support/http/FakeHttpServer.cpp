#include "support/http/FakeHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <stdexcept>

#include "support/http/TestCertificate.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::testing {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decodeComponent(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0
                   && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parametersOf(std::string_view target) {
    std::vector<std::pair<std::string, std::string>> out;
    const size_t question = target.find('?');
    if (question == std::string_view::npos) return out;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const size_t equals = pair.find('=');
        out.emplace_back(decodeComponent(pair.substr(0, equals)),
                         equals == std::string_view::npos
                             ? std::string()
                             : decodeComponent(pair.substr(equals + 1)));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return out;
}

void fill(httplib::Response& response, const CannedAnswer& answer) {
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    if (!answer.chunked) {
        response.set_content(answer.body, answer.contentType);
        return;
    }
    response.set_chunked_content_provider(
        answer.contentType, [body = answer.body](size_t offset, httplib::DataSink& sink) {
            constexpr size_t PIECE = 1024;
            if (offset >= body.size()) {
                sink.done();
                return true;
            }
            return sink.write(body.data() + offset, std::min(PIECE, body.size() - offset));
        });
}

}  // namespace

std::vector<int64_t> millisAfterFirst(const std::vector<RecordedRequest>& requests) {
    std::vector<int64_t> out;
    for (const RecordedRequest& request : requests) {
        out.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                          request.receivedAt - requests.front().receivedAt)
                          .count());
    }
    return out;
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    const std::string wanted = lower(name);
    for (const auto& [key, value] : headers) {
        if (lower(key) == wanted) return value;
    }
    return std::nullopt;
}

std::optional<std::string> RecordedRequest::parameter(std::string_view name) const {
    for (const auto& [key, value] : parameters) {
        if (key == name) return value;
    }
    return std::nullopt;
}

FakeHttpServer::FakeHttpServer() : server_(std::make_unique<httplib::Server>()), scheme_("http") {
    start();
}

FakeHttpServer::FakeHttpServer(const TestCertificate& certificate)
    : server_(std::make_unique<httplib::SSLServer>(certificate.certificate(), certificate.key())),
      scheme_("https") {
    if (!server_->is_valid()) throw std::runtime_error("the TLS fake server did not start");
    start();
}

void FakeHttpServer::start() {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        dispatch(request, response);
    };
    // One pattern that takes every path: the routes are looked up by exact path below.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Patch(".*", handler);
    server_->Delete(".*", handler);
    server_->Options(".*", handler);
    // Short, so that a connection a client keeps open does not hold up the server's end for long.
    server_->set_keep_alive_timeout(2);
    // Headers and body leave in separate writes; without this each answer waits for a delayed
    // acknowledgement.
    server_->set_tcp_nodelay(true);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the fake server found no port");
    // Bound and listening already: connections wait in the queue until the loop accepts them.
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored until the loop runs, so an early end would leave it running for good.
    while (!server_->is_running()) std::this_thread::yield();
}

FakeHttpServer::~FakeHttpServer() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (listener_.joinable()) listener_.join();
}

std::string FakeHttpServer::baseUrl() const {
    return baseUrlFor("127.0.0.1");
}

std::string FakeHttpServer::baseUrlFor(std::string_view host) const {
    return scheme_ + "://" + std::string(host) + ":" + std::to_string(port_);
}

void FakeHttpServer::useClock(const util::TimeSource& time) {
    std::lock_guard lock(mutex_);
    time_ = &time;
}

void FakeHttpServer::route(std::string method, std::string path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[{std::move(method), std::move(path)}] = std::move(route);
}

void FakeHttpServer::answer(std::string method, std::string path, CannedAnswer answer) {
    route(std::move(method), std::move(path),
          [answer = std::move(answer)](const RecordedRequest&, httplib::Response& response) {
              fill(response, answer);
          });
}

void FakeHttpServer::answerInTurn(std::string method, std::string path,
                                  std::vector<CannedAnswer> answers) {
    if (answers.empty()) throw std::invalid_argument("answerInTurn needs at least one answer");
    auto next = std::make_shared<std::atomic<size_t>>(0);
    route(
        std::move(method), std::move(path),
        [answers = std::move(answers), next](const RecordedRequest&, httplib::Response& response) {
            const size_t turn = next->fetch_add(1);
            fill(response, answers[std::min(turn, answers.size() - 1)]);
        });
}

void FakeHttpServer::failOnceThenAnswer(std::string method, std::string path, CannedAnswer answer) {
    answerInTurn(std::move(method), std::move(path),
                 {CannedAnswer::text(500, "failing once"), std::move(answer)});
}

void FakeHttpServer::rateLimited(std::string method, std::string path, std::string retryAfter) {
    CannedAnswer refusal = CannedAnswer::json(429, R"({"error":"too many requests"})");
    if (!retryAfter.empty()) refusal.withHeader("Retry-After", std::move(retryAfter));
    answer(std::move(method), std::move(path), std::move(refusal));
}

void FakeHttpServer::answerEmpty(std::string method, std::string path, int status) {
    answer(std::move(method), std::move(path), CannedAnswer::text(status, ""));
}

void FakeHttpServer::handle(std::string method, std::string path, Handler handler) {
    route(std::move(method), std::move(path),
          [handler = std::move(handler)](const RecordedRequest& request,
                                         httplib::Response& response) {
              fill(response, handler(request));
          });
}

void FakeHttpServer::answerAfter(std::string method, std::string path,
                                 std::chrono::milliseconds delay, CannedAnswer answer) {
    route(std::move(method), std::move(path),
          [this, delay, answer = std::move(answer)](const RecordedRequest&,
                                                    httplib::Response& response) {
              holdFor(delay);
              fill(response, answer);
          });
}

void FakeHttpServer::neverAnswer(std::string method, std::string path) {
    route(std::move(method), std::move(path),
          [this](const RecordedRequest&, httplib::Response& response) {
              holdFor(std::nullopt);
              response.status = 503;
          });
}

void FakeHttpServer::stallAfterHeaders(std::string method, std::string path) {
    route(std::move(method), std::move(path),
          [this](const RecordedRequest&, httplib::Response& response) {
              response.status = 200;
              // Not a compressible type, so that no encoder holds back what little is sent.
              response.set_chunked_content_provider("application/octet-stream",
                                                    [this](size_t, httplib::DataSink&) {
                                                        holdFor(std::nullopt);
                                                        return false;
                                                    });
          });
}

void FakeHttpServer::trickle(std::string method, std::string path,
                             std::chrono::milliseconds interval) {
    route(std::move(method), std::move(path),
          [this, interval](const RecordedRequest&, httplib::Response& response) {
              response.status = 200;
              response.set_chunked_content_provider(
                  "application/octet-stream", [this, interval](size_t, httplib::DataSink& sink) {
                      while (true) {
                          if (!sink.write(".", 1)) {
                              {
                                  std::lock_guard lock(mutex_);
                                  ++closed_;
                              }
                              changed_.notify_all();
                              return false;
                          }
                          if (holdFor(interval)) return false;
                      }
                  });
          });
}

bool FakeHttpServer::holdFor(std::optional<std::chrono::milliseconds> limit) const {
    std::unique_lock lock(mutex_);
    if (!limit) {
        changed_.wait(lock, [&] { return ending_; });
        return true;
    }
    return changed_.wait_for(lock, *limit, [&] { return ending_; });
}

void FakeHttpServer::dispatch(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded{
        .method = request.method,
        .path = request.path,
        .target = request.target,
        .parameters = parametersOf(request.target),
        .headers = {request.headers.begin(), request.headers.end()},
        .body = request.body,
        .remotePort = request.remote_port,
    };
    Route found;
    {
        std::lock_guard lock(mutex_);
        recorded.receivedAt = time_ != nullptr
                                  ? time_->monotonicNow()
                                  : std::chrono::steady_clock::now().time_since_epoch();
        requests_.push_back(recorded);
        const auto at = routes_.find({recorded.method, recorded.path});
        if (at != routes_.end()) {
            found = at->second;
        } else {
            unexpected_.push_back(recorded.method + " " + recorded.target);
        }
    }
    changed_.notify_all();
    if (!found) {
        response.status = 404;
        response.set_content("no route for " + recorded.method + " " + recorded.path, "text/plain");
        return;
    }
    found(recorded, response);
}

std::vector<RecordedRequest> FakeHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> FakeHttpServer::requestsTo(std::string_view path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& request : requests_) {
        if (request.path == path) out.push_back(request);
    }
    return out;
}

std::size_t FakeHttpServer::count(std::string_view path) const {
    return requestsTo(path).size();
}

std::vector<std::string> FakeHttpServer::unexpected() const {
    std::lock_guard lock(mutex_);
    return unexpected_;
}

std::size_t FakeHttpServer::closedConnections() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

bool FakeHttpServer::waitForRequests(std::size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return requests_.size() >= n; });
}

bool FakeHttpServer::waitForClosedConnections(std::size_t n,
                                              std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return closed_ >= n; });
}

}  // namespace cartavo::testing
