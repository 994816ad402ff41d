#include "data/network/HttpClient.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/network/CurlLibrary.h"
#include "data/network/FailureMessage.h"
#include "data/network/HttpException.h"
#include "data/network/HttpRequestLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/OutsideCall.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The longest a transfer sleeps in one poll: curl's own timers and a cancellation (through the
// wake-up) end the poll earlier, so this only bounds how stale the socket-limit check can get.
constexpr milliseconds LONGEST_POLL{1000};

using detail::CurlFunctions;

struct EasyDeleter {
    const CurlFunctions* curl;
    void operator()(CURL* easy) const noexcept { curl->easyCleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct HeaderListDeleter {
    const CurlFunctions* curl;
    void operator()(curl_slist* list) const noexcept { curl->slistFreeAll(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

void setOption(const CurlFunctions& curl, CURL* easy, CURLoption option, auto value) {
    if (curl.easySetopt(easy, option, value) != CURLE_OK) {
        throw HttpException(HttpFailure::OTHER, "the HTTP client could not set up the request");
    }
}

bool holdsLineBreak(std::string_view text) noexcept {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

void checkHeaders(const std::vector<HttpHeader>& headers) {
    for (const HttpHeader& header : headers) {
        // A line break would let a value (a token from a server, say) add headers of its own.
        if (header.name.empty() || holdsLineBreak(header.name) || holdsLineBreak(header.value)
            || header.name.find(':') != std::string::npos) {
            throw std::invalid_argument("invalid HTTP header name or value: " + header.name);
        }
    }
}

bool hasHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    const std::string wanted = util::lowercase(name);
    return std::any_of(headers.begin(), headers.end(),
                       [&](const HttpHeader& h) { return util::lowercase(h.name) == wanted; });
}

// What one exchange collects while curl runs it; curl's callbacks write here, on the thread of
// the exchange.
struct Transfer {
    std::size_t limit = 0;
    bool tooLarge = false;
    std::string body;
    std::vector<HttpHeader> headers;
    Clock::time_point lastActivity = Clock::now();
    curl_off_t seenDown = 0;
    curl_off_t seenUp = 0;
    std::array<char, CURL_ERROR_SIZE> error{};
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    transfer.lastActivity = Clock::now();
    if (bytes > transfer.limit - std::min(transfer.limit, transfer.body.size())) {
        transfer.tooLarge = true;
        transfer.body.clear();
        return 0;  // any other count than `bytes` stops the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    transfer.lastActivity = Clock::now();
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new status line: a redirect or an interim answer came before; keep the last block.
        transfer.headers.clear();
    } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        if (!transfer.headers.empty()) {
            transfer.headers.back().value += ' ';
            transfer.headers.back().value += util::trim(line);
        }
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        transfer.headers.push_back(HttpHeader{std::string(util::trim(line.substr(0, colon))),
                                              std::string(util::trim(line.substr(colon + 1)))});
    }
    return bytes;
}

int onProgress(void* user, curl_off_t /*downTotal*/, curl_off_t downNow, curl_off_t /*upTotal*/,
               curl_off_t upNow) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (downNow != transfer.seenDown || upNow != transfer.seenUp) {
        transfer.seenDown = downNow;
        transfer.seenUp = upNow;
        transfer.lastActivity = Clock::now();
    }
    return 0;
}

std::string timeoutText(std::string_view what, std::string_view url, const char* limitName,
                        std::optional<milliseconds> limit) {
    std::string text(what);
    text += " timeout has expired [url=";
    text += redactSecrets(url);
    text += ", ";
    text += limitName;
    text += '=';
    text += limit ? std::to_string(limit->count()) + " ms" : std::string("unknown");
    text += ']';
    return text;
}

HttpFailure failureOf(CURLcode code) noexcept {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpFailure::HOST_NOT_FOUND;
        case CURLE_COULDNT_CONNECT: return HttpFailure::CONNECTION_REFUSED;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED: return HttpFailure::TLS;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: return HttpFailure::CONNECTION_LOST;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return HttpFailure::BAD_URL;
        default: return HttpFailure::OTHER;
    }
}

}  // namespace

// The connection caches of the client: each exchange borrows one multi handle, runs its one easy
// handle in it, and gives it back with the connection left open for the next exchange to the
// same host. A multi handle serves one exchange at a time, which is how libcurl allows
// connections to be reused across threads; DNS answers and TLS sessions are shared by all. The
// first exchange loads libcurl and makes the share handle: a client is made at start, long
// before its first request.
namespace detail {

struct CurlEngine {
    CurlEngine(std::string library, std::size_t keepIdle)
        : library_(std::move(library)), keepIdle_(keepIdle) {}
    ~CurlEngine() {
        if (curl_ == nullptr) return;
        for (CURLM* multi : idle_) curl_->multiCleanup(multi);
        curl_->shareCleanup(share_);
    }
    CurlEngine(const CurlEngine&) = delete;
    CurlEngine& operator=(const CurlEngine&) = delete;

    // libcurl's functions, loading the library on the first call. Every exchange calls this
    // before any other member. Throws HttpException when libcurl cannot be had; a later call
    // tries again (and gets the failure the loader kept).
    const CurlFunctions& start() {
        const std::lock_guard guard(startMutex_);
        if (curl_ != nullptr) return *curl_;
        const CurlFunctions& curl = detail::loadCurl(library_);
        share_ = curl.shareInit();
        if (share_ == nullptr) throw HttpException(HttpFailure::OTHER, "libcurl: no share handle");
        curl.shareSetopt(share_, CURLSHOPT_USERDATA, this);
        curl.shareSetopt(share_, CURLSHOPT_LOCKFUNC, &CurlEngine::lock);
        curl.shareSetopt(share_, CURLSHOPT_UNLOCKFUNC, &CurlEngine::unlock);
        curl.shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl.shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_ = &curl;
        return curl;
    }
    // Only after start().
    const CurlFunctions& curl() const noexcept { return *curl_; }

    CURLM* take() {
        {
            std::lock_guard guard(poolMutex_);
            if (!idle_.empty()) {
                CURLM* multi = idle_.back();
                idle_.pop_back();
                return multi;
            }
        }
        CURLM* multi = curl_->multiInit();
        if (multi == nullptr) throw std::runtime_error("libcurl: no multi handle");
        return multi;
    }
    void giveBack(CURLM* multi) noexcept {
        {
            std::lock_guard guard(poolMutex_);
            if (idle_.size() < keepIdle_) {
                idle_.push_back(multi);
                return;
            }
        }
        curl_->multiCleanup(multi);
    }

    CURLSH* share() const noexcept { return share_; }

private:
    static void lock(CURL* /*easy*/, curl_lock_data data, curl_lock_access /*access*/, void* user) {
        static_cast<CurlEngine*>(user)->locks_[static_cast<size_t>(data)].lock();
    }
    static void unlock(CURL* /*easy*/, curl_lock_data data, void* user) {
        static_cast<CurlEngine*>(user)->locks_[static_cast<size_t>(data)].unlock();
    }

    const std::string library_;
    const std::size_t keepIdle_;
    std::mutex startMutex_;
    // Set once, under startMutex_, which every exchange takes first.
    const CurlFunctions* curl_ = nullptr;
    CURLSH* share_ = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
    std::mutex poolMutex_;
    std::vector<CURLM*> idle_;
};

}  // namespace detail

namespace {

// One exchange in a borrowed multi handle. The constructor adds the easy handle, the destructor
// removes it (which closes a connection whose transfer did not finish) and returns the multi.
class Exchange {
public:
    Exchange(detail::CurlEngine& engine, CURL* easy) : engine_(engine), easy_(easy) {
        multi_ = engine_.take();
        if (engine_.curl().multiAddHandle(multi_, easy_) != CURLM_OK) {
            engine_.giveBack(multi_);
            throw HttpException(HttpFailure::OTHER, "the HTTP client could not start the request");
        }
    }
    ~Exchange() {
        engine_.curl().multiRemoveHandle(multi_, easy_);
        engine_.giveBack(multi_);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    // Drives the transfer until curl reports it done and returns curl's result. Throws
    // Cancelled as soon as the calling task is cancelled, and HttpException when no byte has
    // moved for `socketLimit`.
    CURLcode run(Transfer& transfer, std::optional<milliseconds> socketLimit,
                 std::string_view url) {
        const CurlFunctions& curl = engine_.curl();
        std::atomic<bool> stopped{false};
        // The one place where cancellation reaches a transfer: the wake-up ends the poll, and the
        // loop gives up the transfer. The hook ends with run(), before the multi goes back to the
        // pool.
        return util::callOutside([&] { return drive(transfer, socketLimit, url, stopped); },
                                 [this, &curl, &stopped] {
                                     stopped.store(true, std::memory_order_release);
                                     curl.multiWakeup(multi_);
                                 });
    }

private:
    CURLcode drive(Transfer& transfer, std::optional<milliseconds> socketLimit,
                   std::string_view url, const std::atomic<bool>& stopped) {
        const CurlFunctions& curl = engine_.curl();
        while (true) {
            if (stopped.load(std::memory_order_acquire)) throw util::Cancelled();
            int running = 0;
            CURLMcode code = curl.multiPerform(multi_, &running);
            if (code != CURLM_OK) throw HttpException(HttpFailure::OTHER, curl.multiStrerror(code));
            int queued = 0;
            while (CURLMsg* message = curl.multiInfoRead(multi_, &queued)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
                    return message->data.result;
                }
            }
            if (stopped.load(std::memory_order_acquire)) throw util::Cancelled();
            milliseconds wait = LONGEST_POLL;
            if (socketLimit) {
                const auto idle = Clock::now() - transfer.lastActivity;
                if (idle >= *socketLimit) {
                    throw HttpException(HttpFailure::SOCKET_TIMEOUT,
                                        timeoutText("Socket", url, "socket_timeout", socketLimit));
                }
                const auto left = std::chrono::ceil<milliseconds>(*socketLimit - idle);
                wait = std::clamp(left, milliseconds(1), LONGEST_POLL);
            }
            code = curl.multiPoll(multi_, nullptr, 0, static_cast<int>(wait.count()), nullptr);
            if (code != CURLM_OK) throw HttpException(HttpFailure::OTHER, curl.multiStrerror(code));
        }
    }

    detail::CurlEngine& engine_;
    CURL* easy_;
    CURLM* multi_ = nullptr;
};

}  // namespace

HttpClient::HttpClient(HttpClientConfig config)
    : config_(std::move(config)),
      log_(config_.logging, config_.neverLoggedHosts, config_.secretHeaders) {
    engine_ = std::make_unique<detail::CurlEngine>(config_.curlLibrary, config_.idleConnectionSets);
}

HttpClient::~HttpClient() = default;

HttpResponse HttpClient::execute(const HttpRequest& request) const {
    util::checkCancelled();
    checkHeaders(request.headers);
    const std::string url = request.fullUrl();
    const HttpRequestLog& log = log_;

    std::vector<HttpHeader> headers = request.headers;
    if (config_.acceptJson && !hasHeader(headers, "Accept")) {
        headers.push_back(HttpHeader{"Accept", "application/json"});
    }
    if (request.body && !request.contentType.empty() && !hasHeader(headers, "Content-Type")) {
        headers.push_back(HttpHeader{"Content-Type", request.contentType});
    }
    log.request(request.method, url, headers);

    const CurlFunctions* loaded = nullptr;
    try {
        loaded = &engine_->start();
    } catch (const HttpException& failure) {
        log.failure(request.method, url, failure.what());
        throw;
    }
    const CurlFunctions& curl = *loaded;
    EasyHandle easy(curl.easyInit(), EasyDeleter{&curl});
    if (!easy) throw HttpException(HttpFailure::OTHER, "the HTTP client has no handle left");
    CURL* e = easy.get();

    HeaderList headerList(nullptr, HeaderListDeleter{&curl});
    auto addHeader = [&](const std::string& line) {
        curl_slist* next = curl.slistAppend(headerList.get(), line.c_str());
        if (next == nullptr) throw std::bad_alloc();
        (void)headerList.release();
        headerList.reset(next);
    };
    for (const HttpHeader& header : headers) {
        // "Name;" sends a header with an empty value; "Name:" would remove it.
        addHeader(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    addHeader("Expect:");  // no 100-continue round trip before a body
    if (!hasHeader(headers, "Content-Type")) addHeader("Content-Type:");

    auto set = [&](CURLoption option, auto value) {
        setOption(curl, e, option, value);
    };
    Transfer transfer;
    transfer.limit = config_.maxBodyBytes;
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, url.starts_with("https:") ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 10L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config_.caFile.empty()) set(CURLOPT_CAINFO, config_.caFile.c_str());
    set(CURLOPT_SHARE, engine_->share());
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_HTTPHEADER, headerList.get());
    set(CURLOPT_ERRORBUFFER, transfer.error.data());
    set(CURLOPT_WRITEFUNCTION, &onBody);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_HEADERFUNCTION, &onHeader);
    set(CURLOPT_HEADERDATA, &transfer);
    set(CURLOPT_XFERINFOFUNCTION, &onProgress);
    set(CURLOPT_XFERINFODATA, &transfer);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(config_.maxBodyBytes));
    const std::optional<milliseconds> requestLimit =
        request.requestTimeout ? request.requestTimeout : config_.requestTimeout;
    const std::optional<milliseconds> socketLimit =
        request.socketTimeout ? request.socketTimeout : config_.socketTimeout;
    if (config_.connectTimeout) {
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config_.connectTimeout->count()));
    }
    if (requestLimit) set(CURLOPT_TIMEOUT_MS, static_cast<long>(requestLimit->count()));

    switch (request.method) {
        case HttpMethod::GET: set(CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::POST: set(CURLOPT_POST, 1L); break;
        case HttpMethod::HEAD: set(CURLOPT_NOBODY, 1L); break;
        default:
            set(CURLOPT_CUSTOMREQUEST, std::string(domain::nameOf(request.method)).c_str());
            break;
    }
    if (request.body || request.method == HttpMethod::POST) {
        const std::string& body = request.body ? *request.body : transfer.body;  // empty
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_COPYPOSTFIELDS, body.c_str());
    }

    const auto started = Clock::now();
    auto took = [&] {
        return std::chrono::duration_cast<milliseconds>(Clock::now() - started);
    };
    CURLcode result = CURLE_OK;
    try {
        Exchange exchange(*engine_, e);
        result = exchange.run(transfer, socketLimit, url);
    } catch (const HttpException& failure) {
        log.failure(request.method, url, failure.what());
        throw;
    }

    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        HttpBodyTooLargeException failure(config_.maxBodyBytes);
        log.failure(request.method, url, failure.what());
        throw failure;
    }
    if (result != CURLE_OK) {
        HttpFailure kind = failureOf(result);
        std::string text;
        if (result == CURLE_OPERATION_TIMEDOUT) {
            // curl reports both of its limits with one code. It notes the moment the request is
            // about to go out (on a kept connection too, and at least a microsecond in); without
            // it the connection, TLS handshake included, never stood: the connect limit ran out.
            curl_off_t readyAfter = 0;
            curl.easyGetinfo(e, CURLINFO_PRETRANSFER_TIME_T, &readyAfter);
            if (readyAfter > 0) {
                kind = HttpFailure::REQUEST_TIMEOUT;
                text = timeoutText("Request", url, "request_timeout", requestLimit);
            } else {
                kind = HttpFailure::CONNECT_TIMEOUT;
                text = timeoutText("Connect", url, "connect_timeout", config_.connectTimeout);
            }
        } else {
            text = transfer.error[0] != '\0' ? std::string(transfer.error.data())
                                             : std::string(curl.easyStrerror(result));
        }
        HttpException failure(kind, text);
        log.failure(request.method, url, failure.what());
        throw failure;
    }

    long status = 0;
    curl.easyGetinfo(e, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{.status = static_cast<int32_t>(status),
                          .headers = std::move(transfer.headers),
                          .body = std::move(transfer.body)};
    log.response(request.method, url, response.status, response.body.size(), took());
    return response;
}

}  // namespace cartavo::data
