#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/network/UrlEncoding.h"
#include "domain/model/Enums.h"
#include "util/json/AppJson.h"

namespace cartavo::data {

enum class HttpMethod : uint8_t { GET, POST, PUT, PATCH, DELETE, HEAD };

}  // namespace cartavo::data

template <>
struct cartavo::domain::EnumTraits<cartavo::data::HttpMethod> {
    static constexpr std::array<std::string_view, 6> names{"GET",   "POST",   "PUT",
                                                           "PATCH", "DELETE", "HEAD"};
};

namespace cartavo::data {

struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

/// One exchange to send: method, absolute address, query parameters (percent-encoded when the
/// request is sent, never pasted into the address by callers), headers, an optional body, and
/// limits that replace the client's own for this exchange only. Built in steps:
///
///     auto request = HttpRequest::get(baseUrl + "/api/product").query("t", key).query("q", title);
///
/// A plain value: copy it, share it between threads read-only.
struct HttpRequest {
    HttpMethod method = HttpMethod::GET;
    /// "https://host/path", without the parameters of `parameters`.
    std::string url;
    QueryParameters parameters;
    std::vector<HttpHeader> headers;
    std::optional<std::string> body;
    /// The Content-Type of `body`.
    std::string contentType;
    std::optional<std::chrono::milliseconds> requestTimeout;
    std::optional<std::chrono::milliseconds> socketTimeout;

    [[nodiscard]] static HttpRequest get(std::string url) {
        return HttpRequest{.method = HttpMethod::GET, .url = std::move(url)};
    }
    [[nodiscard]] static HttpRequest post(std::string url) {
        return HttpRequest{.method = HttpMethod::POST, .url = std::move(url)};
    }

    HttpRequest& query(std::string name, std::string value) {
        parameters.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    HttpRequest& header(std::string name, std::string value) {
        headers.push_back(HttpHeader{std::move(name), std::move(value)});
        return *this;
    }
    HttpRequest& withBody(std::string bytes, std::string type) {
        body = std::move(bytes);
        contentType = std::move(type);
        return *this;
    }
    /// The record written with AppJson, sent as application/json.
    template <class T>
    HttpRequest& json(const T& record) {
        return withBody(util::AppJson::encode(record), "application/json");
    }
    /// The parameters as an application/x-www-form-urlencoded body.
    HttpRequest& form(const QueryParameters& fields) {
        return withBody(encodeForm(fields), "application/x-www-form-urlencoded");
    }
    /// Request and socket limits of this exchange; the connect limit stays the client's.
    HttpRequest& timeouts(std::chrono::milliseconds request, std::chrono::milliseconds socket) {
        requestTimeout = request;
        socketTimeout = socket;
        return *this;
    }

    /// The address with the encoded parameters.
    [[nodiscard]] std::string fullUrl() const { return withQuery(url, parameters); }
};

}  // namespace cartavo::data
