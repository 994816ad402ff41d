/*
 * Gives each recognition outcome a text form and picks the right one for the variant.
 */
#include "domain/model/RecognitionResult.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const Identified& r) {
    return util::RecordText("Identified")
        .add("game", r.game)
        .add("alternatives", r.alternatives)
        .add("condition", r.condition)
        .add("labelCode", r.labelCode)
        .add("barcode", r.barcode)
        .add("needsProof", r.needsProof)
        .str();
}

std::string toString(const NotFound& /*r*/) {
    return "NotFound";
}

std::string toString(const Failed& r) {
    return util::RecordText("Failed").add("message", r.message).str();
}

std::string toString(const RecognitionResult& r) {
    // Each alternative needs its own overload: one without could convert back to
    // RecognitionResult, and this function would call itself endlessly.
    return std::visit([](const auto& v) { return toString(v); }, r);
}

}  // namespace cartavo::domain
