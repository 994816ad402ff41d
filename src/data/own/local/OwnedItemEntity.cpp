#include "data/own/local/OwnedItemEntity.h"

#include "util/text/TextForm.h"

namespace cartavo::data {

std::string toString(const OwnedItemEntity& e) {
    return util::RecordText("OwnedItemEntity")
        .add("id", e.id)
        .add("title", e.title)
        .add("platform", e.platform)
        .add("platformKey", e.platformKey)
        .add("region", e.region)
        .add("condition", e.condition)
        .add("quantity", e.quantity)
        .add("pricePaidCents", e.pricePaidCents)
        .add("notes", e.notes)
        .add("scannedGameId", e.scannedGameId)
        .add("photoFileName", e.photoFileName)
        .add("igdbId", e.igdbId)
        .add("coverImageId", e.coverImageId)
        .add("barcode", e.barcode)
        .add("valueCents", e.valueCents)
        .add("valuedAt", e.valuedAt)
        .add("addedAt", e.addedAt)
        .add("valueCurrency", e.valueCurrency)
        .add("pricePaidCurrency", e.pricePaidCurrency)
        .str();
}

}  // namespace cartavo::data
