/*
 * Builds the text form of a scan by adding its fields to a RecordText under their own names; the
 * scan time goes in as the text its own toString gives.
 */
#include "domain/model/ScannedGame.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const ScannedGame& g) {
    return util::RecordText("ScannedGame")
        .add("id", g.id)
        .add("recognizedGame", g.recognizedGame)
        .add("imageUri", g.imageUri)
        .add("scannedAt", g.scannedAt.toString())
        .add("priceSnapshot", g.priceSnapshot)
        .add("alternatives", g.alternatives)
        .add("detectedCondition", g.detectedCondition)
        .add("barcode", g.barcode)
        .add("verifiedByUser", g.verifiedByUser)
        .str();
}

}  // namespace cartavo::domain
