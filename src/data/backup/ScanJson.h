#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// One row of `scanned_games` in the backup document, column by column (the photo column
/// `imageUri` is the key `photo`, the snapshot's `priceSnapshot...` columns are `price...`).
/// Amounts are minor units, times milliseconds since 1970, condition names `ItemCondition`
/// names; a value that is none is left out of the text.
struct ScanJson {
    int64_t id = 0;
    std::string title;
    std::string platform;
    std::optional<std::string> region;
    std::optional<int32_t> releaseYear;
    float confidence = 0.0f;
    /// The bare file name of the scan's photo in the photo folder.
    std::optional<std::string> photo;
    int64_t scannedAt = 0;
    std::optional<int64_t> priceCents;
    std::optional<std::string> priceCondition;
    std::string priceCurrency = "USD";
    std::optional<int64_t> pricedAt;
    /// The alternative candidates as the JSON text the table keeps, carried as one string.
    std::optional<std::string> alternativesJson;
    std::optional<std::string> detectedCondition;
    std::optional<std::string> barcode;
    bool verifiedByUser = false;

    bool operator==(const ScanJson&) const = default;
};

constexpr auto jsonFields(util::JsonTag<ScanJson> /*unused*/) {
    using R = ScanJson;
    namespace json = util::json;
    return json::fields(
        json::required("id", &R::id), json::required("title", &R::title),
        json::required("platform", &R::platform), json::always("region", &R::region),
        json::always("releaseYear", &R::releaseYear), json::always("confidence", &R::confidence),
        json::always("photo", &R::photo), json::required("scannedAt", &R::scannedAt),
        json::always("priceCents", &R::priceCents),
        json::always("priceCondition", &R::priceCondition),
        json::always("priceCurrency", &R::priceCurrency), json::always("pricedAt", &R::pricedAt),
        json::always("alternativesJson", &R::alternativesJson),
        json::always("detectedCondition", &R::detectedCondition),
        json::always("barcode", &R::barcode), json::always("verifiedByUser", &R::verifiedByUser));
}

/// "ScanJson(id=3, title=..., ...)", the members in declaration order.
[[nodiscard]] std::string toString(const ScanJson& row);

}  // namespace cartavo::data
