#include "data/network/HttpRequestLog.h"

#include <algorithm>
#include <utility>

#include "data/network/FailureMessage.h"
#include "data/network/UrlEncoding.h"
#include "util/AppLog.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

constexpr std::string_view TAG = "HttpClient";

}  // namespace

HttpRequestLog::HttpRequestLog(bool enabled, std::vector<std::string> neverLoggedHosts,
                               std::vector<std::string> secretHeaders)
    : enabled_(enabled),
      neverLoggedHosts_(std::move(neverLoggedHosts)),
      secretHeaders_(std::move(secretHeaders)) {
    for (std::string& name : secretHeaders_) name = util::lowercase(name);
}

bool HttpRequestLog::logs(std::string_view url) const {
    if (!enabled_ || !util::AppLog::enabled()) return false;
    const std::string_view host = hostOf(url);
    return std::none_of(neverLoggedHosts_.begin(), neverLoggedHosts_.end(),
                        [&](const std::string& quiet) { return host.ends_with(quiet); });
}

std::string HttpRequestLog::shownValue(const HttpHeader& header) const {
    const std::string name = util::lowercase(header.name);
    const bool secret =
        std::find(secretHeaders_.begin(), secretHeaders_.end(), name) != secretHeaders_.end();
    return secret ? std::string("***") : header.value;
}

void HttpRequestLog::request(HttpMethod method, std::string_view url,
                             const std::vector<HttpHeader>& headers) const {
    if (!logs(url)) return;
    std::string line = "REQUEST: ";
    line += domain::nameOf(method);
    line += ' ';
    line += redactSecrets(url);
    if (!headers.empty()) {
        line += " [";
        bool first = true;
        for (const HttpHeader& header : headers) {
            if (!first) line += ", ";
            first = false;
            line += header.name;
            line += ": ";
            line += shownValue(header);
        }
        line += ']';
    }
    util::AppLog::write(TAG, line);
}

void HttpRequestLog::response(HttpMethod method, std::string_view url, int status,
                              std::size_t bodyBytes, std::chrono::milliseconds took) const {
    if (!logs(url)) return;
    util::AppLog::write(TAG, "RESPONSE: " + std::to_string(status) + " from "
                                 + std::string(domain::nameOf(method)) + ' ' + redactSecrets(url)
                                 + " (" + std::to_string(bodyBytes) + " bytes, "
                                 + std::to_string(took.count()) + " ms)");
}

void HttpRequestLog::failure(HttpMethod method, std::string_view url, std::string_view what) const {
    if (!logs(url)) return;
    util::AppLog::write(TAG, "FAILED: " + std::string(domain::nameOf(method)) + ' '
                                 + redactSecrets(url) + ": " + redactSecrets(what));
}

}  // namespace cartavo::data
