#include "data/apps/AppsListJson.h"

#include "util/text/Unicode.h"

namespace cartavo::data {

namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The host of an address's rest (what follows "://"): the authority ends at the first "/", "?"
// or "#"; user information ends at its last "@"; a port follows the host's last ":" (an IPv6
// literal keeps its brackets and the colons inside them).
std::string_view hostOf(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{}
                                               : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool underMakerDomain(std::string_view host) {
    constexpr std::string_view domain = AppsListJson::MAKER_DOMAIN;
    if (host == domain) return true;
    return host.size() > domain.size() && host.ends_with(domain)
           && host[host.size() - domain.size() - 1] == '.';
}

}  // namespace

std::optional<std::string> AppsListJson::trustedUrl(const std::optional<std::string>& link) {
    const std::string_view text = link ? util::trim(*link) : std::string_view{};
    const auto mark = text.find("://");
    if (mark == std::string_view::npos) return std::nullopt;
    const std::string scheme = lowerAscii(text.substr(0, mark));
    const std::string_view rest = text.substr(mark + 3);
    const std::string host = lowerAscii(hostOf(rest));
    if (host.empty()) return std::nullopt;
    if (scheme == "https" || (scheme == "http" && underMakerDomain(host))) {
        return "https://" + std::string(rest);
    }
    return std::nullopt;
}

}  // namespace cartavo::data
