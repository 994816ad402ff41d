#include "data/backup/ScanJson.h"

#include "util/text/TextForm.h"

namespace cartavo::data {

std::string toString(const ScanJson& row) {
    return util::RecordText("ScanJson")
        .add("id", row.id)
        .add("title", row.title)
        .add("platform", row.platform)
        .add("region", row.region)
        .add("releaseYear", row.releaseYear)
        .add("confidence", row.confidence)
        .add("photo", row.photo)
        .add("scannedAt", row.scannedAt)
        .add("priceCents", row.priceCents)
        .add("priceCondition", row.priceCondition)
        .add("priceCurrency", row.priceCurrency)
        .add("pricedAt", row.pricedAt)
        .add("alternativesJson", row.alternativesJson)
        .add("detectedCondition", row.detectedCondition)
        .add("barcode", row.barcode)
        .add("verifiedByUser", row.verifiedByUser)
        .str();
}

}  // namespace cartavo::data
