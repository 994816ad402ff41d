#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/ItemCondition.h"
#include "domain/model/ScannedGame.h"

namespace cartavo::data {

/// One row of `scanned_games`, field for column. Times are epoch milliseconds, conditions the
/// names of ItemCondition entries, `imageUri` the bare file name of the photo.
struct ScannedGameEntity {
    /// 0 for a row not inserted yet: the database then assigns one.
    int64_t id = 0;
    std::string title;
    std::string platform;
    std::optional<std::string> region;
    std::optional<int32_t> releaseYear;
    float confidence = 0.0f;
    std::optional<std::string> imageUri;
    int64_t scannedAt = 0;
    std::optional<int64_t> priceSnapshotCents;
    std::optional<std::string> priceSnapshotCondition;
    std::optional<int64_t> pricedAt;
    /// The other candidates, in the format of AlternativeRecord.
    std::optional<std::string> alternativesJson;
    std::optional<std::string> detectedCondition;
    std::optional<std::string> barcode;
    bool verifiedByUser = false;
    std::string priceSnapshotCurrency = "USD";

    bool operator==(const ScannedGameEntity&) const = default;
};

/// "ScannedGameEntity(id=1, title=..., ..., priceSnapshotCurrency=USD)", null for none.
[[nodiscard]] std::string toString(const ScannedGameEntity& e);

/// The condition of that exact name ("LOOSE", "CIB", "NEW", letter case included), else none.
[[nodiscard]] std::optional<domain::ItemCondition> conditionOrNull(
    const std::optional<std::string>& name);

/// Turns a stored file name (or none) into the link of the photo.
using PhotoLink = std::function<std::optional<std::string>(const std::optional<std::string>&)>;

/// The scan a row stands for. A price snapshot needs cents, a known condition and a time, else
/// there is none; alternatives that do not decode and conditions that name no entry are left
/// out rather than failing.
[[nodiscard]] domain::ScannedGame toDomain(const ScannedGameEntity& e, const PhotoLink& photoUri);

}  // namespace cartavo::data
