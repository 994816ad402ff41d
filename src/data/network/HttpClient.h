#pragma once

#include <memory>

#include "data/network/HttpClientConfig.h"
#include "data/network/HttpRequest.h"
#include "data/network/HttpRequestLog.h"
#include "data/network/HttpResponse.h"

namespace cartavo::data {

namespace detail {
struct CurlEngine;
}  // namespace detail

/// The HTTP client every service client shares, over libcurl: one easy handle per exchange,
/// connections kept open and reused between exchanges to the same host, TLS peers and host names
/// always verified, http and https only (redirects followed, never from https to http).
/// Constructing a client does not touch libcurl: the first exchange of the process loads it
/// (config().curlLibrary), so the program starts without it.
///
/// Threads: one client serves any number of exchanges at once from any threads; its settings are
/// fixed at construction. execute blocks the calling thread for the whole exchange, so it runs
/// on a worker, in practice one of util::Dispatchers::io(), never on the UI thread. The first
/// exchange also blocks while libcurl and the libraries it needs are loaded (tens of
/// milliseconds), and exchanges that start meanwhile wait for it; the load is not cancellable.
///
/// Lifetime: destroy the client only after its last exchange has ended.
///
/// Cancellation: cancelling the calling task (util::currentStopToken()) ends a transfer in flight
/// at once with util::Cancelled; its connection is closed, never reused.
class HttpClient {
public:
    explicit HttpClient(HttpClientConfig config = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends the request and returns the whole answer, whatever its status. Throws
    /// HttpException when the exchange does not complete (its failure() tells time-outs, refused
    /// connections, unknown hosts, TLS and broken connections apart), HttpBodyTooLargeException
    /// when the body passes the limit, std::invalid_argument for a header name or value holding
    /// a line break, and util::Cancelled. A libcurl that cannot be loaded, lacks a function or
    /// does not start fails this exchange and every later one with HttpException
    /// (HttpFailure::OTHER), its message naming the library. A failure leaves nothing behind but
    /// a closed connection.
    [[nodiscard]] HttpResponse execute(const HttpRequest& request) const;

    [[nodiscard]] const HttpClientConfig& config() const noexcept { return config_; }

private:
    HttpClientConfig config_;
    HttpRequestLog log_;
    std::unique_ptr<detail::CurlEngine> engine_;
};

}  // namespace cartavo::data
