#include "data/network/HttpResponse.h"

#include <cstddef>

#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && util::lowercase(a) == util::lowercase(b);
}

// The charset parameter of a Content-Type value, lower-cased and unquoted; empty when absent.
std::string charsetOf(std::string_view contentType) {
    size_t at = contentType.find(';');
    while (at != std::string_view::npos) {
        std::string_view parameter = contentType.substr(at + 1);
        const size_t next = parameter.find(';');
        parameter = util::trim(parameter.substr(0, next));
        const size_t equals = parameter.find('=');
        if (equals != std::string_view::npos
            && equalsIgnoringCase(util::trim(parameter.substr(0, equals)), "charset")) {
            std::string_view value = util::trim(parameter.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return util::lowercase(value);
        }
        at = next == std::string_view::npos ? next : at + 1 + next;
    }
    return {};
}

}  // namespace

std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
    for (const HttpHeader& h : headers) {
        if (equalsIgnoringCase(h.name, name)) return h.value;
    }
    return std::nullopt;
}

std::string HttpResponse::mediaType() const {
    const std::string_view type = header("Content-Type").value_or("");
    return util::lowercase(util::trim(type.substr(0, type.find(';'))));
}

std::string HttpResponse::text() const {
    const std::string charset = charsetOf(header("Content-Type").value_or(""));
    if (charset != "iso-8859-1" && charset != "latin1" && charset != "us-ascii") return body;
    std::string out;
    out.reserve(body.size());
    for (const char c : body) util::appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

}  // namespace cartavo::data
