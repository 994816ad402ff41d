#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/Enums.h"
#include "domain/model/PricingPolicy.h"

namespace cartavo::domain {

/// The currency taken for a stored amount that carries none (data from before amounts had one).
inline constexpr std::string_view LEGACY_CURRENCY = "USD";

/// The marketplace countries the user can price in. The order is part of the contract: the
/// localised market names are indexed by ordinal, and settings store the entry name.
enum class Market : uint8_t { US, CANADA, UK, AUSTRALIA, GERMANY, FRANCE, ITALY, SPAIN };

template <>
struct EnumTraits<Market> {
    static constexpr std::array<std::string_view, 8> names{
        "US", "CANADA", "UK", "AUSTRALIA", "GERMANY", "FRANCE", "ITALY", "SPAIN"};
    static constexpr Market DEFAULT = Market::US;
};

struct MarketProperties {
    /// English name of the country; users see the localised name.
    std::string_view label;
    /// ISO 4217 code of the market's prices.
    std::string_view currency;
    std::string_view ebayMarketplaceId;
    /// ISO 3166-1 alpha-2 code, matched by `forCountry`.
    std::string_view country;
    /// Host of the country's public eBay site, for the sold-listings link.
    std::string_view ebayHost;
    /// Video region of games sold there: "NTSC-U" or "PAL".
    std::string_view homeRegion;
    /// Fraction of the sale price a private seller pays the marketplace.
    double feeRate;
    int64_t perOrderFeeCents;
    /// Whether guide prices are asked for in this market.
    bool hasPriceGuide;
    /// Language of listing drafts.
    std::string_view listingLanguage;
};

namespace detail {
// clang-format off
inline constexpr std::array<MarketProperties, 8> MARKET_TABLE{{
    {"United States",  "USD", "EBAY_US", "US", "www.ebay.com",    "NTSC-U", 0.1325, 40, true,  "en"},
    {"Canada",         "CAD", "EBAY_CA", "CA", "www.ebay.ca",     "NTSC-U", 0.136,  40, false, "en"},
    {"United Kingdom", "GBP", "EBAY_GB", "GB", "www.ebay.co.uk",  "PAL",    0.0,    0,  false, "en"},
    {"Australia",      "AUD", "EBAY_AU", "AU", "www.ebay.com.au", "PAL",    0.0,    0,  false, "en"},
    {"Germany",        "EUR", "EBAY_DE", "DE", "www.ebay.de",     "PAL",    0.0,    0,  false, "de"},
    {"France",         "EUR", "EBAY_FR", "FR", "www.ebay.fr",     "PAL",    0.0,    0,  false, "fr"},
    {"Italy",          "EUR", "EBAY_IT", "IT", "www.ebay.it",     "PAL",    0.0,    0,  false, "it"},
    {"Spain",          "EUR", "EBAY_ES", "ES", "www.ebay.es",     "PAL",    0.1192, 35, false, "es"},
}};
// clang-format on
}  // namespace detail

[[nodiscard]] constexpr const MarketProperties& properties(Market m) noexcept {
    return rowOf(detail::MARKET_TABLE, m);
}

/// The rules for suggested prices in this market: undercut 0.05, the market's fees, at least 3
/// comparable listings.
[[nodiscard]] constexpr PricingPolicy pricingPolicy(Market m) noexcept {
    const MarketProperties& p = properties(m);
    return PricingPolicy{.undercutFraction = 0.05,
                         .feeRate = p.feeRate,
                         .fixedFeeCents = p.perOrderFeeCents,
                         .minComparables = 3};
}

/// Whether a private seller pays any fee (US, CANADA and SPAIN).
[[nodiscard]] constexpr bool chargesSellingFees(Market m) noexcept {
    const MarketProperties& p = properties(m);
    return p.feeRate > 0.0 || p.perOrderFeeCents > 0;
}

/// The console name used in this market: in PAL markets the US names of a few consoles become
/// their PAL names ("Sega Genesis" gives "Sega Mega Drive"); anything else comes back exactly as
/// passed in.
[[nodiscard]] std::string localConsoleName(Market m, std::string_view platform);

/// The marketplace search text: the trimmed title, one blank, the local console name; trimmed.
[[nodiscard]] std::string searchQuery(Market m, std::string_view title, std::string_view platform);

/// The market of a device country code ("gb", " GB ", "uk" give UK); none for an unknown, blank
/// or missing code.
[[nodiscard]] std::optional<Market> forCountry(std::optional<std::string_view> code);

}  // namespace cartavo::domain
