#include "data/backup/ValueJson.h"

#include "util/text/TextForm.h"

namespace cartavo::data {

std::string toString(const ValueJson& row) {
    return util::RecordText("ValueJson")
        .add("ownedId", row.ownedId)
        .add("day", row.day)
        .add("valueCents", row.valueCents)
        .add("currency", row.currency)
        .add("valuedAt", row.valuedAt)
        .str();
}

}  // namespace cartavo::data
