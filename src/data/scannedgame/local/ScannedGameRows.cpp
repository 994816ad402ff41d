#include "data/scannedgame/local/ScannedGameRows.h"

#include "data/db/Statement.h"

namespace cartavo::data {

void ScannedGameRows::bindInsert(db::Statement& insert, const ScannedGameEntity& e) {
    insert.bindLong(1, e.id)
        .bindText(2, e.title)
        .bindText(3, e.platform)
        .bindTextOrNull(4, e.region)
        .bindLongOrNull(5, e.releaseYear)
        .bindDouble(6, e.confidence)
        .bindTextOrNull(7, e.imageUri)
        .bindLong(8, e.scannedAt)
        .bindLongOrNull(9, e.priceSnapshotCents)
        .bindTextOrNull(10, e.priceSnapshotCondition)
        .bindLongOrNull(11, e.pricedAt)
        .bindTextOrNull(12, e.alternativesJson)
        .bindTextOrNull(13, e.detectedCondition)
        .bindTextOrNull(14, e.barcode)
        .bindLong(15, e.verifiedByUser ? 1 : 0)
        .bindText(16, e.priceSnapshotCurrency);
}

ScannedGameRows::ScannedGameRows(const db::Statement& query)
    : id_(query.columnIndex("id")),
      title_(query.columnIndex("title")),
      platform_(query.columnIndex("platform")),
      region_(query.columnIndex("region")),
      releaseYear_(query.columnIndex("releaseYear")),
      confidence_(query.columnIndex("confidence")),
      imageUri_(query.columnIndex("imageUri")),
      scannedAt_(query.columnIndex("scannedAt")),
      priceSnapshotCents_(query.columnIndex("priceSnapshotCents")),
      priceSnapshotCondition_(query.columnIndex("priceSnapshotCondition")),
      pricedAt_(query.columnIndex("pricedAt")),
      alternativesJson_(query.columnIndex("alternativesJson")),
      detectedCondition_(query.columnIndex("detectedCondition")),
      barcode_(query.columnIndex("barcode")),
      verifiedByUser_(query.columnIndex("verifiedByUser")),
      priceSnapshotCurrency_(query.columnIndex("priceSnapshotCurrency")) {}

ScannedGameEntity ScannedGameRows::read(const db::Statement& q) const {
    return {
        .id = q.getLong(id_),
        .title = q.getText(title_),
        .platform = q.getText(platform_),
        .region = q.textOrNull(region_),
        .releaseYear = q.intOrNull(releaseYear_),
        .confidence = static_cast<float>(q.getDouble(confidence_)),
        .imageUri = q.textOrNull(imageUri_),
        .scannedAt = q.getLong(scannedAt_),
        .priceSnapshotCents = q.longOrNull(priceSnapshotCents_),
        .priceSnapshotCondition = q.textOrNull(priceSnapshotCondition_),
        .pricedAt = q.longOrNull(pricedAt_),
        .alternativesJson = q.textOrNull(alternativesJson_),
        .detectedCondition = q.textOrNull(detectedCondition_),
        .barcode = q.textOrNull(barcode_),
        .verifiedByUser = q.getLong(verifiedByUser_) != 0,
        .priceSnapshotCurrency = q.getText(priceSnapshotCurrency_),
    };
}

}  // namespace cartavo::data
