#include "data/network/UrlEncoding.h"

namespace cartavo::data {
namespace {

bool isUnreserved(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
           || c == '.' || c == '_' || c == '~';
}

std::string encodePairs(const QueryParameters& parameters, bool spaceAsPlus) {
    std::string out;
    for (const auto& [name, value] : parameters) {
        if (!out.empty()) out += '&';
        out += percentEncode(name, spaceAsPlus);
        out += '=';
        out += percentEncode(value, spaceAsPlus);
    }
    return out;
}

}  // namespace

std::string percentEncode(std::string_view text, bool spaceAsPlus) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (isUnreserved(c)) {
            out += c;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
    return out;
}

std::string encodeQuery(const QueryParameters& parameters) {
    return encodePairs(parameters, false);
}

std::string encodeForm(const QueryParameters& parameters) {
    return encodePairs(parameters, true);
}

std::string withQuery(std::string_view url, const QueryParameters& parameters) {
    std::string out(url);
    if (parameters.empty()) return out;
    // A fragment would swallow the query, so the parameters go before it.
    std::string fragment;
    if (const size_t hash = out.find('#'); hash != std::string::npos) {
        fragment = out.substr(hash);
        out.erase(hash);
    }
    const bool hasQuery = out.find('?') != std::string::npos;
    if (!hasQuery) {
        out += '?';
    } else if (out.back() != '?' && out.back() != '&') {
        out += '&';
    }
    out += encodeQuery(parameters);
    out += fragment;
    return out;
}

std::string_view hostOf(std::string_view url) noexcept {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        return close == std::string_view::npos ? rest : rest.substr(0, close + 1);
    }
    return rest.substr(0, rest.find(':'));
}

}  // namespace cartavo::data
