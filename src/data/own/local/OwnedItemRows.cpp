#include "data/own/local/OwnedItemRows.h"

#include "data/db/Statement.h"

namespace cartavo::data {

void OwnedItemRows::bindFields(db::Statement& s, const OwnedItemEntity& e) {
    s.bindLong(1, e.id)
        .bindText(2, e.title)
        .bindText(3, e.platform)
        .bindTextOrNull(4, e.platformKey)
        .bindTextOrNull(5, e.region)
        .bindText(6, e.condition)
        .bindLong(7, e.quantity)
        .bindLongOrNull(8, e.pricePaidCents)
        .bindTextOrNull(9, e.notes)
        .bindLongOrNull(10, e.scannedGameId)
        .bindTextOrNull(11, e.photoFileName)
        .bindLongOrNull(12, e.igdbId)
        .bindTextOrNull(13, e.coverImageId)
        .bindTextOrNull(14, e.barcode)
        .bindLongOrNull(15, e.valueCents)
        .bindLongOrNull(16, e.valuedAt)
        .bindLong(17, e.addedAt)
        .bindText(18, e.valueCurrency)
        .bindText(19, e.pricePaidCurrency);
}

OwnedItemRows::OwnedItemRows(const db::Statement& q)
    : id_(q.columnIndex("id")),
      title_(q.columnIndex("title")),
      platform_(q.columnIndex("platform")),
      platformKey_(q.columnIndex("platformKey")),
      region_(q.columnIndex("region")),
      condition_(q.columnIndex("condition")),
      quantity_(q.columnIndex("quantity")),
      pricePaidCents_(q.columnIndex("pricePaidCents")),
      notes_(q.columnIndex("notes")),
      scannedGameId_(q.columnIndex("scannedGameId")),
      photoFileName_(q.columnIndex("photoFileName")),
      igdbId_(q.columnIndex("igdbId")),
      coverImageId_(q.columnIndex("coverImageId")),
      barcode_(q.columnIndex("barcode")),
      valueCents_(q.columnIndex("valueCents")),
      valuedAt_(q.columnIndex("valuedAt")),
      addedAt_(q.columnIndex("addedAt")),
      valueCurrency_(q.columnIndex("valueCurrency")),
      pricePaidCurrency_(q.columnIndex("pricePaidCurrency")) {}

OwnedItemEntity OwnedItemRows::read(const db::Statement& q) const {
    return {
        .id = q.getLong(id_),
        .title = q.getText(title_),
        .platform = q.getText(platform_),
        .platformKey = q.textOrNull(platformKey_),
        .region = q.textOrNull(region_),
        .condition = q.getText(condition_),
        .quantity = q.getInt(quantity_),
        .pricePaidCents = q.longOrNull(pricePaidCents_),
        .notes = q.textOrNull(notes_),
        .scannedGameId = q.longOrNull(scannedGameId_),
        .photoFileName = q.textOrNull(photoFileName_),
        .igdbId = q.longOrNull(igdbId_),
        .coverImageId = q.textOrNull(coverImageId_),
        .barcode = q.textOrNull(barcode_),
        .valueCents = q.longOrNull(valueCents_),
        .valuedAt = q.longOrNull(valuedAt_),
        .addedAt = q.getLong(addedAt_),
        .valueCurrency = q.getText(valueCurrency_),
        .pricePaidCurrency = q.getText(pricePaidCurrency_),
    };
}

void OwnedValueRows::bindInsert(db::Statement& insert, const OwnedValueEntity& e) {
    insert.bindLong(1, e.ownedItemId)
        .bindLong(2, e.day)
        .bindLong(3, e.valueCents)
        .bindLong(4, e.valuedAt)
        .bindText(5, e.currency);
}

OwnedValueRows::OwnedValueRows(const db::Statement& q)
    : ownedItemId_(q.columnIndex("ownedItemId")),
      day_(q.columnIndex("day")),
      valueCents_(q.columnIndex("valueCents")),
      valuedAt_(q.columnIndex("valuedAt")),
      currency_(q.columnIndex("currency")) {}

OwnedValueEntity OwnedValueRows::read(const db::Statement& q) const {
    return {
        .ownedItemId = q.getLong(ownedItemId_),
        .day = q.getLong(day_),
        .valueCents = q.getLong(valueCents_),
        .valuedAt = q.getLong(valuedAt_),
        .currency = q.getText(currency_),
    };
}

}  // namespace cartavo::data
