/*
 * Builds the text form of a price snapshot; the time is turned into text before it is added.
 */
#include "domain/model/PriceSnapshot.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const PriceSnapshot& s) {
    return util::RecordText("PriceSnapshot")
        .add("cents", s.cents)
        .add("condition", s.condition)
        .add("pricedAt", s.pricedAt.toString())
        .add("currency", s.currency)
        .str();
}

}  // namespace cartavo::domain
