#pragma once

#include <string>
#include <string_view>

#include "domain/model/Market.h"

namespace cartavo::domain {

/// The two web addresses with which the user checks a suggested price outside the app: the
/// sold listings on the market's eBay site and the price guide's product search. The query is
/// trimmed and form-encoded (UTF-8 bytes, unreserved characters as they are, space as "+").
struct VerifyLinks {
    /// The price guide's web site, the same for every market.
    static constexpr std::string_view PRICE_GUIDE_HOST = "www.pricecharting.com";

    /// Sold, completed listings in the video games category.
    [[nodiscard]] static std::string ebaySold(std::string_view query, Market market);
    [[nodiscard]] static std::string priceCharting(std::string_view query);
};

}  // namespace cartavo::domain
