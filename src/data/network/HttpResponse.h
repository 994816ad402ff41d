#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/network/HttpRequest.h"
#include "util/json/AppJson.h"
#include "util/json/JsonException.h"

namespace cartavo::data {

/// One complete answer, whatever its status: 4xx and 5xx answers are answers, not failures, and
/// every service client reads the status itself. A plain value.
struct HttpResponse {
    int32_t status = 0;
    /// The headers of the final answer (after redirects), in the order received.
    std::vector<HttpHeader> headers;
    /// The body as received, after content decoding (gzip and the like).
    std::string body;

    [[nodiscard]] bool isSuccess() const noexcept { return status >= 200 && status <= 299; }

    /// The first header of that name, compared without regard to letter case.
    [[nodiscard]] std::optional<std::string_view> header(std::string_view name) const;

    /// The media type of Content-Type, lower-cased and without parameters ("application/json");
    /// empty when there is none.
    [[nodiscard]] std::string mediaType() const;

    /// The body as UTF-8 text: a body declared as ISO-8859-1 (or US-ASCII) is converted, any
    /// other is taken as UTF-8, which is also what a body without a charset is read as.
    [[nodiscard]] std::string text() const;

    /// The body read with AppJson into T. Only an application/json answer is read; any other
    /// content type, and a body that does not fit T, fail with util::JsonException.
    template <class T>
    [[nodiscard]] T json() const {
        if (mediaType() != "application/json") {
            const std::string type = mediaType();
            throw util::JsonException("expected an application/json answer, got "
                                      + (type.empty() ? std::string("no content type") : type));
        }
        return util::AppJson::decode<T>(text());
    }
};

}  // namespace cartavo::data
