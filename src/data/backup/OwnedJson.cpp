#include "data/backup/OwnedJson.h"

#include "util/text/TextForm.h"

namespace cartavo::data {

std::string toString(const OwnedJson& row) {
    return util::RecordText("OwnedJson")
        .add("id", row.id)
        .add("title", row.title)
        .add("platform", row.platform)
        .add("platformKey", row.platformKey)
        .add("region", row.region)
        .add("condition", row.condition)
        .add("quantity", row.quantity)
        .add("pricePaidCents", row.pricePaidCents)
        .add("pricePaidCurrency", row.pricePaidCurrency)
        .add("notes", row.notes)
        .add("scanId", row.scanId)
        .add("photo", row.photo)
        .add("igdbId", row.igdbId)
        .add("coverImageId", row.coverImageId)
        .add("barcode", row.barcode)
        .add("valueCents", row.valueCents)
        .add("valueCurrency", row.valueCurrency)
        .add("valuedAt", row.valuedAt)
        .add("addedAt", row.addedAt)
        .str();
}

}  // namespace cartavo::data
