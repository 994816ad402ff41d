#include "data/network/LogExcerpt.h"

#include "data/network/FailureMessage.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {

std::string maskSecret(std::string_view text, std::string_view secret) {
    if (util::isBlank(secret)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(secret); at != std::string_view::npos;
         at = text.find(secret, from)) {
        out.append(text.substr(from, at - from));
        out += "***";
        from = at + secret.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string maskSecrets(std::string_view text, std::initializer_list<std::string_view> secrets) {
    std::string masked(text);
    for (const std::string_view secret : secrets) masked = maskSecret(masked, secret);
    return redactSecrets(masked);
}

std::string logExcerpt(std::string_view text, std::string_view secret) {
    const std::string masked = maskSecrets(text, {secret});
    const std::string_view kept = util::takeUtf16(masked, LOG_EXCERPT_LIMIT);
    if (kept.size() == masked.size()) return masked;
    return std::string(kept) + "…";
}

}  // namespace cartavo::data
