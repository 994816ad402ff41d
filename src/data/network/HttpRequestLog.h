#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "data/network/HttpRequest.h"

namespace cartavo::data {

/// The request log of an HttpClient: one debug-log line (tag "HttpClient") per request, per
/// answer and per failed exchange. Header values whose lower-cased name is secret show as "***",
/// addresses have their secret query values masked, and nothing at all is written about an
/// exchange with a host that ends with one of the never-logged hosts. Immutable; safe from any
/// thread.
class HttpRequestLog {
public:
    HttpRequestLog(bool enabled, std::vector<std::string> neverLoggedHosts,
                   std::vector<std::string> secretHeaders);

    /// Whether an exchange with this address is written at all.
    [[nodiscard]] bool logs(std::string_view url) const;

    void request(HttpMethod method, std::string_view url,
                 const std::vector<HttpHeader>& headers) const;
    void response(HttpMethod method, std::string_view url, int status, std::size_t bodyBytes,
                  std::chrono::milliseconds took) const;
    void failure(HttpMethod method, std::string_view url, std::string_view what) const;

    /// The value as it may be logged: "***" for a secret header.
    [[nodiscard]] std::string shownValue(const HttpHeader& header) const;

private:
    bool enabled_;
    std::vector<std::string> neverLoggedHosts_;
    std::vector<std::string> secretHeaders_;
};

}  // namespace cartavo::data
