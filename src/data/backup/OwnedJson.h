#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// One row of `owned_items` in the backup document, column by column (`scannedGameId` is the key
/// `scanId`, `photoFileName` is `photo`); each currency follows its amount. A value that is none
/// is left out of the text.
struct OwnedJson {
    int64_t id = 0;
    std::string title;
    std::string platform;
    std::optional<std::string> platformKey;
    std::optional<std::string> region;
    /// An `ItemCondition` name.
    std::string condition;
    int32_t quantity = 1;
    std::optional<int64_t> pricePaidCents;
    std::string pricePaidCurrency = "USD";
    std::optional<std::string> notes;
    std::optional<int64_t> scanId;
    std::optional<std::string> photo;
    std::optional<int64_t> igdbId;
    std::optional<std::string> coverImageId;
    std::optional<std::string> barcode;
    std::optional<int64_t> valueCents;
    std::string valueCurrency = "USD";
    std::optional<int64_t> valuedAt;
    int64_t addedAt = 0;

    bool operator==(const OwnedJson&) const = default;
};

constexpr auto jsonFields(util::JsonTag<OwnedJson> /*unused*/) {
    using R = OwnedJson;
    namespace json = util::json;
    return json::fields(
        json::required("id", &R::id), json::required("title", &R::title),
        json::required("platform", &R::platform), json::always("platformKey", &R::platformKey),
        json::always("region", &R::region), json::required("condition", &R::condition),
        json::always("quantity", &R::quantity), json::always("pricePaidCents", &R::pricePaidCents),
        json::always("pricePaidCurrency", &R::pricePaidCurrency), json::always("notes", &R::notes),
        json::always("scanId", &R::scanId), json::always("photo", &R::photo),
        json::always("igdbId", &R::igdbId), json::always("coverImageId", &R::coverImageId),
        json::always("barcode", &R::barcode), json::always("valueCents", &R::valueCents),
        json::always("valueCurrency", &R::valueCurrency), json::always("valuedAt", &R::valuedAt),
        json::required("addedAt", &R::addedAt));
}

/// "OwnedJson(id=5, title=..., ...)", the members in declaration order.
[[nodiscard]] std::string toString(const OwnedJson& row);

}  // namespace cartavo::data
