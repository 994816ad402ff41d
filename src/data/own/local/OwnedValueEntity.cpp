#include "data/own/local/OwnedValueEntity.h"

#include "util/text/TextForm.h"

namespace cartavo::data {

std::string toString(const OwnedValueEntity& e) {
    return util::RecordText("OwnedValueEntity")
        .add("ownedItemId", e.ownedItemId)
        .add("day", e.day)
        .add("valueCents", e.valueCents)
        .add("valuedAt", e.valuedAt)
        .add("currency", e.currency)
        .str();
}

}  // namespace cartavo::data
