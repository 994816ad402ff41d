#include "domain/model/VerifyLinks.h"

#include "util/text/Unicode.h"

namespace cartavo::domain {
namespace {

std::string encodeQuery(std::string_view query) {
    constexpr std::string_view HEX = "0123456789ABCDEF";
    const std::string_view trimmed = util::trim(query);
    std::string out;
    out.reserve(trimmed.size() * 3);
    for (const char c : trimmed) {
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')
                                || (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_'
                                || b == '~';
        if (unreserved) {
            out += c;
        } else if (b == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[b >> 4];
            out += HEX[b & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string VerifyLinks::ebaySold(std::string_view query, Market market) {
    std::string url = "https://";
    url += properties(market).ebayHost;
    url += "/sch/i.html?_nkw=";
    url += encodeQuery(query);
    url += "&_sacat=139973&LH_Sold=1&LH_Complete=1";
    return url;
}

std::string VerifyLinks::priceCharting(std::string_view query) {
    std::string url = "https://";
    url += PRICE_GUIDE_HOST;
    url += "/search-products?type=prices&q=";
    url += encodeQuery(query);
    return url;
}

}  // namespace cartavo::domain
