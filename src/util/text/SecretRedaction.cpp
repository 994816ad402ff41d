#include "util/text/SecretRedaction.h"

#include <array>
#include <cstddef>

namespace cartavo::util {
namespace {

constexpr std::array<std::string_view, 4> SECRET_PARAMETERS{"t", "key", "token", "client_secret"};

bool endsValue(char c) noexcept {
    // The separators of the pattern, with \s as ASCII white space.
    return c == '&' || c == ']' || c == '"' || c == '\'' || c == ' ' || c == '\t' || c == '\n'
           || c == '\r' || c == '\f' || c == '\v';
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) noexcept {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The length of "name=" when a secret parameter name and "=" start `text`, else 0.
size_t secretNameLength(std::string_view text) noexcept {
    for (const std::string_view name : SECRET_PARAMETERS) {
        if (startsWithIgnoringCase(text, name) && text.size() > name.size()
            && text[name.size()] == '=') {
            return name.size() + 1;
        }
    }
    return 0;
}

}  // namespace

std::string redactSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        out += c;
        ++i;
        if (c != '?' && c != '&') continue;
        const size_t name = secretNameLength(text.substr(i));
        if (name == 0) continue;
        size_t end = i + name;
        while (end < text.size() && !endsValue(text[end])) ++end;
        if (end == i + name) continue;  // an empty value is no match
        out += text.substr(i, name);
        out += "***";
        i = end;
    }
    return out;
}

}  // namespace cartavo::util
