#include "data/backup/BackupJson.h"

#include "util/text/TextForm.h"

namespace cartavo::data {

std::string toString(const BackupJson& document) {
    return util::RecordText("BackupJson")
        .add("format", document.format)
        .add("app", document.app)
        .add("createdAt", document.createdAt)
        .add("scans", document.scans)
        .add("owned", document.owned)
        .add("valueHistory", document.valueHistory)
        .str();
}

}  // namespace cartavo::data
