#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/pricing/ebay/dto/EbayBrowseResponse.h"
#include "domain/model/PriceListing.h"
#include "domain/model/RecognizedGame.h"

namespace cartavo::data {

/// A decimal amount as eBay writes it ("12.3", " 7 ", "12.") in cents: the whole units and at
/// most two digits of the fraction, further digits dropped, not rounded. Digits only on either
/// side of the one point, so a sign, a grouping comma, a second point, an empty whole part or an
/// amount beyond 64 bits gives none. Never fails.
[[nodiscard]] std::optional<int64_t> priceToCents(std::string_view text);

/// The comparable listings of a search answer, in its order: each item with a readable price and
/// a title that the listing classifier accepts for `game`, priced in `currency` (the market's:
/// an item in any other currency is left out, so amounts are never mixed), with the shipping of
/// its first option when that is in the same currency. Pure; never fails.
[[nodiscard]] std::vector<domain::PriceListing> toPriceListings(const EbayBrowseResponse& response,
                                                                const domain::RecognizedGame& game,
                                                                bool byBarcode,
                                                                std::string_view currency);

}  // namespace cartavo::data
