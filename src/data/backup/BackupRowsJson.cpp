#include "data/backup/BackupRowsJson.h"

#include <algorithm>
#include <unordered_set>

namespace cartavo::data {
namespace {

ScanJson scanJson(const ScannedGameEntity& e) {
    return {.id = e.id,
            .title = e.title,
            .platform = e.platform,
            .region = e.region,
            .releaseYear = e.releaseYear,
            .confidence = e.confidence,
            .photo = e.imageUri,
            .scannedAt = e.scannedAt,
            .priceCents = e.priceSnapshotCents,
            .priceCondition = e.priceSnapshotCondition,
            .priceCurrency = e.priceSnapshotCurrency,
            .pricedAt = e.pricedAt,
            .alternativesJson = e.alternativesJson,
            .detectedCondition = e.detectedCondition,
            .barcode = e.barcode,
            .verifiedByUser = e.verifiedByUser};
}

OwnedJson ownedJson(const OwnedItemEntity& e) {
    return {.id = e.id,
            .title = e.title,
            .platform = e.platform,
            .platformKey = e.platformKey,
            .region = e.region,
            .condition = e.condition,
            .quantity = e.quantity,
            .pricePaidCents = e.pricePaidCents,
            .pricePaidCurrency = e.pricePaidCurrency,
            .notes = e.notes,
            .scanId = e.scannedGameId,
            .photo = e.photoFileName,
            .igdbId = e.igdbId,
            .coverImageId = e.coverImageId,
            .barcode = e.barcode,
            .valueCents = e.valueCents,
            .valueCurrency = e.valueCurrency,
            .valuedAt = e.valuedAt,
            .addedAt = e.addedAt};
}

ValueJson valueJson(const OwnedValueEntity& e) {
    return {.ownedId = e.ownedItemId,
            .day = e.day,
            .valueCents = e.valueCents,
            .currency = e.currency,
            .valuedAt = e.valuedAt};
}

std::optional<std::string> admitted(const std::optional<std::string>& name,
                                    const BackupRowsJson::PhotoFilter& photo) {
    if (!name) return std::nullopt;
    return photo(*name);
}

}  // namespace

BackupJson BackupRowsJson::toDocument(const BackupRows& rows, int64_t createdAtMillis) {
    BackupJson document{.format = BackupJson::FORMAT,
                        .app = std::string(BackupJson::APP),
                        .createdAt = createdAtMillis};
    document.scans.reserve(rows.scans.size());
    for (const auto& e : rows.scans) document.scans.push_back(scanJson(e));
    document.owned.reserve(rows.owned.size());
    for (const auto& e : rows.owned) document.owned.push_back(ownedJson(e));
    document.valueHistory.reserve(rows.valueHistory.size());
    for (const auto& e : rows.valueHistory) document.valueHistory.push_back(valueJson(e));
    return document;
}

BackupRows BackupRowsJson::toRows(const BackupJson& document, const PhotoFilter& photo) {
    std::unordered_set<int64_t> scanIds;
    std::unordered_set<int64_t> itemIds;
    for (const ScanJson& s : document.scans) scanIds.insert(s.id);
    for (const OwnedJson& o : document.owned) itemIds.insert(o.id);

    BackupRows rows;
    rows.scans.reserve(document.scans.size());
    for (const ScanJson& s : document.scans) {
        rows.scans.push_back({.id = s.id,
                              .title = s.title,
                              .platform = s.platform,
                              .region = s.region,
                              .releaseYear = s.releaseYear,
                              .confidence = s.confidence,
                              .imageUri = admitted(s.photo, photo),
                              .scannedAt = s.scannedAt,
                              .priceSnapshotCents = s.priceCents,
                              .priceSnapshotCondition = s.priceCondition,
                              .pricedAt = s.pricedAt,
                              .alternativesJson = s.alternativesJson,
                              .detectedCondition = s.detectedCondition,
                              .barcode = s.barcode,
                              .verifiedByUser = s.verifiedByUser,
                              .priceSnapshotCurrency = s.priceCurrency});
    }
    rows.owned.reserve(document.owned.size());
    for (const OwnedJson& o : document.owned) {
        const bool linked = o.scanId && scanIds.contains(*o.scanId);
        rows.owned.push_back({.id = o.id,
                              .title = o.title,
                              .platform = o.platform,
                              .platformKey = o.platformKey,
                              .region = o.region,
                              .condition = o.condition,
                              .quantity = std::max(o.quantity, 1),
                              .pricePaidCents = o.pricePaidCents,
                              .notes = o.notes,
                              .scannedGameId = linked ? o.scanId : std::nullopt,
                              .photoFileName = admitted(o.photo, photo),
                              .igdbId = o.igdbId,
                              .coverImageId = o.coverImageId,
                              .barcode = o.barcode,
                              .valueCents = o.valueCents,
                              .valuedAt = o.valuedAt,
                              .addedAt = o.addedAt,
                              .valueCurrency = o.valueCurrency,
                              .pricePaidCurrency = o.pricePaidCurrency});
    }
    for (const ValueJson& v : document.valueHistory) {
        if (!itemIds.contains(v.ownedId)) continue;
        rows.valueHistory.push_back({.ownedItemId = v.ownedId,
                                     .day = v.day,
                                     .valueCents = v.valueCents,
                                     .valuedAt = v.valuedAt,
                                     .currency = v.currency});
    }
    return rows;
}

}  // namespace cartavo::data
