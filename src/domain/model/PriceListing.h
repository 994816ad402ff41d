#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/model/ItemCondition.h"
#include "domain/model/Source.h"
#include "util/CheckedMath.h"

namespace cartavo::domain {

/// One price observation: a marketplace listing or a guide price.
struct PriceListing {
    Source source = Source::EBAY;
    /// The source's own wording of the condition, for display only.
    std::string condition;
    /// Item price in cents of `currency`.
    int64_t priceCents = 0;
    /// ISO 4217 code of the price and the shipping.
    std::string currency;
    /// Link to the listing; none for guide prices.
    std::optional<std::string> url;
    std::optional<std::string> title;
    /// The condition the price counts for; none for the graded guide price.
    std::optional<ItemCondition> itemCondition;
    /// None when the source gives no shipping cost.
    std::optional<int64_t> shippingCents;
    std::optional<std::string> imageUrl;
    /// Found by a barcode search rather than a title search.
    bool matchedByBarcode = false;

    /// Price plus shipping (none counts as 0): what the price analysis compares. Saturates
    /// instead of overflowing on absurd amounts.
    [[nodiscard]] int64_t totalCents() const noexcept {
        return util::saturatingAdd(priceCents, shippingCents.value_or(0));
    }

    bool operator==(const PriceListing&) const = default;
};

}  // namespace cartavo::domain
