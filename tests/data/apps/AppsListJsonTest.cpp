// The link rule for links from the maker's apps document.

#include "data/apps/AppsListJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace cartavo::data {
namespace {

struct LinkCase {
    std::optional<std::string> raw;
    std::optional<std::string> safe;
};

TEST(AppsListJsonTest, TrustedUrlKeepsHttpsUpgradesTheMakersHttpAndRefusesTheRest) {
    const LinkCase cases[] = {
        // https to any host: only the scheme is rewritten.
        {"https://example.org:8443/a/B?q=1#Frag", "https://example.org:8443/a/B?q=1#Frag"},
        {"HTTPS://Example.org/x", "https://Example.org/x"},
        {"  https://example.org/a b \t\n", "https://example.org/a b"},
        // http to the maker's domain or below it is upgraded.
        {"http://halvex.com/app", "https://halvex.com/app"},
        {"http://www.HALVEX.com:80/p?x#y", "https://www.HALVEX.com:80/p?x#y"},
        {"http://user@apps.halvex.com/p", "https://user@apps.halvex.com/p"},
        // http elsewhere, or a host that only contains the domain, is refused.
        {"http://example.org/", std::nullopt},
        {"http://nothalvex.com/", std::nullopt},
        {"http://halvex.com.evil.net/", std::nullopt},
        // User information naming the maker does not make another host trusted.
        {"http://x.halvex.com:pw@evil.net/", std::nullopt},
        {"http://www.halvex.com@evil.net/app", std::nullopt},
        // Other schemes, no scheme, no host.
        {"mailto:info@halvex.com", std::nullopt},
        {"javascript://halvex.com/%0aalert(1)", std::nullopt},
        {"ftp://halvex.com/file", std::nullopt},
        {"/relative/path", std::nullopt},
        {"halvex.com", std::nullopt},
        {"https://", std::nullopt},
        {"https:///x", std::nullopt},
        {"https://?q", std::nullopt},
        {"https://#f", std::nullopt},
        {"https://:443/x", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const LinkCase& c : cases) {
        EXPECT_EQ(AppsListJson::trustedUrl(c.raw), c.safe) << c.raw.value_or("(none)");
    }
}

}  // namespace
}  // namespace cartavo::data
