#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cartavo::data {

/// One row of `owned_items`, field for column. Times are epoch milliseconds, money cents with
/// its ISO 4217 code beside it, `condition` the name of an ItemCondition entry.
struct OwnedItemEntity {
    /// 0 for a row not inserted yet: the database then assigns one.
    int64_t id = 0;
    std::string title;
    std::string platform;
    std::optional<std::string> platformKey;
    std::optional<std::string> region;
    std::string condition;
    int32_t quantity = 1;
    std::optional<int64_t> pricePaidCents;
    std::optional<std::string> notes;
    std::optional<int64_t> scannedGameId;
    /// Bare file name in the scan photo folder.
    std::optional<std::string> photoFileName;
    std::optional<int64_t> igdbId;
    std::optional<std::string> coverImageId;
    std::optional<std::string> barcode;
    std::optional<int64_t> valueCents;
    std::optional<int64_t> valuedAt;
    int64_t addedAt = 0;
    std::string valueCurrency = "USD";
    std::string pricePaidCurrency = "USD";

    bool operator==(const OwnedItemEntity&) const = default;
};

/// "OwnedItemEntity(id=1, title=..., ..., pricePaidCurrency=USD)", null for none.
[[nodiscard]] std::string toString(const OwnedItemEntity& e);

}  // namespace cartavo::data
