#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/json/JsonCodec.h"
#include "util/json/JsonValue.h"

namespace cartavo::data {

/// An amount as eBay writes it: the decimal text stays text until listings are built.
struct EbayMoney {
    std::string value;
    /// ISO 4217 code.
    std::string currency;

    bool operator==(const EbayMoney&) const = default;
};

constexpr auto jsonFields(util::JsonTag<EbayMoney>) {
    using R = EbayMoney;
    return util::json::fields(util::json::required("value", &R::value),
                              util::json::required("currency", &R::currency));
}

struct EbayImage {
    std::optional<std::string> imageUrl;

    bool operator==(const EbayImage&) const = default;
};

constexpr auto jsonFields(util::JsonTag<EbayImage>) {
    return util::json::fields(util::json::field("imageUrl", &EbayImage::imageUrl));
}

struct EbayShippingOption {
    std::optional<std::string> shippingCostType;
    std::optional<EbayMoney> shippingCost;

    bool operator==(const EbayShippingOption&) const = default;
};

constexpr auto jsonFields(util::JsonTag<EbayShippingOption>) {
    using R = EbayShippingOption;
    return util::json::fields(util::json::field("shippingCostType", &R::shippingCostType),
                              util::json::field("shippingCost", &R::shippingCost));
}

/// One listing of a search answer. Every member is optional.
struct EbayItemSummary {
    std::optional<std::string> itemId;
    std::optional<std::string> title;
    std::optional<EbayMoney> price;
    std::optional<std::string> itemWebUrl;
    /// eBay's condition name.
    std::optional<std::string> condition;
    /// eBay's numeric condition code, as text.
    std::optional<std::string> conditionId;
    std::optional<EbayImage> image;
    std::vector<EbayShippingOption> shippingOptions;

    bool operator==(const EbayItemSummary&) const = default;
};

constexpr auto jsonFields(util::JsonTag<EbayItemSummary>) {
    using R = EbayItemSummary;
    return util::json::fields(
        util::json::field("itemId", &R::itemId), util::json::field("title", &R::title),
        util::json::field("price", &R::price), util::json::field("itemWebUrl", &R::itemWebUrl),
        util::json::field("condition", &R::condition),
        util::json::field("conditionId", &R::conditionId), util::json::field("image", &R::image),
        util::json::field("shippingOptions", &R::shippingOptions));
}

/// The answer of a Browse item-summary search.
struct EbayBrowseResponse {
    /// In the answer's order.
    std::vector<EbayItemSummary> itemSummaries;
    int32_t total = 0;

    bool operator==(const EbayBrowseResponse&) const = default;
};

/// Reads a search answer (a document AppJson has parsed). A listing that does not read (a price or
/// shipping cost without its currency, a null entry, a member of the wrong kind) is left out and
/// the others are kept, so one broken listing never costs the game all its prices. Throws
/// util::JsonException when the answer as a whole does not read (no JSON object, `itemSummaries`
/// not a list, `total` not a 32-bit number).
[[nodiscard]] EbayBrowseResponse decodeBrowseResponse(const util::JsonValue& document);

}  // namespace cartavo::data
