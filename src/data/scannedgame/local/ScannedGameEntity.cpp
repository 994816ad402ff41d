#include "data/scannedgame/local/ScannedGameEntity.h"

#include "data/scannedgame/mapper/AlternativeRecord.h"
#include "util/text/TextForm.h"
#include "util/time/Instant.h"

namespace cartavo::data {

std::string toString(const ScannedGameEntity& e) {
    return util::RecordText("ScannedGameEntity")
        .add("id", e.id)
        .add("title", e.title)
        .add("platform", e.platform)
        .add("region", e.region)
        .add("releaseYear", e.releaseYear)
        .add("confidence", e.confidence)
        .add("imageUri", e.imageUri)
        .add("scannedAt", e.scannedAt)
        .add("priceSnapshotCents", e.priceSnapshotCents)
        .add("priceSnapshotCondition", e.priceSnapshotCondition)
        .add("pricedAt", e.pricedAt)
        .add("alternativesJson", e.alternativesJson)
        .add("detectedCondition", e.detectedCondition)
        .add("barcode", e.barcode)
        .add("verifiedByUser", e.verifiedByUser)
        .add("priceSnapshotCurrency", e.priceSnapshotCurrency)
        .str();
}

std::optional<domain::ItemCondition> conditionOrNull(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    return domain::entryNamed<domain::ItemCondition>(*name);
}

domain::ScannedGame toDomain(const ScannedGameEntity& e, const PhotoLink& photoUri) {
    std::optional<domain::PriceSnapshot> snapshot;
    if (e.priceSnapshotCents && e.pricedAt) {
        if (const auto condition = conditionOrNull(e.priceSnapshotCondition)) {
            snapshot = domain::PriceSnapshot{
                .cents = *e.priceSnapshotCents,
                .condition = *condition,
                .pricedAt = util::Instant::fromEpochMilliseconds(*e.pricedAt),
                .currency = e.priceSnapshotCurrency,
            };
        }
    }
    return {
        .id = e.id,
        .recognizedGame = {.title = e.title,
                           .platform = e.platform,
                           .region = e.region,
                           .releaseYear = e.releaseYear,
                           .confidence = e.confidence},
        .imageUri = photoUri(e.imageUri),
        .scannedAt = util::Instant::fromEpochMilliseconds(e.scannedAt),
        .priceSnapshot = std::move(snapshot),
        .alternatives = alternativesFrom(e.alternativesJson),
        .detectedCondition = conditionOrNull(e.detectedCondition),
        .barcode = e.barcode,
        .verifiedByUser = e.verifiedByUser,
    };
}

}  // namespace cartavo::data
