/*
 * Builds the text form of the recognition hints, naming each field and keeping the order in which
 * the struct declares them.
 */
#include "domain/model/RecognitionHints.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const RecognitionHints& h) {
    return util::RecordText("RecognitionHints")
        .add("ocrText", h.ocrText)
        .add("labelCode", h.labelCode)
        .add("barcode", h.barcode)
        .add("barcodeListingTitles", h.barcodeListingTitles)
        .str();
}

}  // namespace cartavo::domain
