#include "data/backup/BackupRows.h"

#include <optional>
#include <unordered_set>

#include "util/text/TextForm.h"

namespace cartavo::data {

std::vector<std::string> BackupRows::photoFileNames() const {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    const auto take = [&](const std::optional<std::string>& name) {
        if (name && seen.insert(*name).second) names.push_back(*name);
    };
    for (const ScannedGameEntity& scan : scans) take(scan.imageUri);
    for (const OwnedItemEntity& item : owned) take(item.photoFileName);
    return names;
}

std::string toString(const BackupRows& rows) {
    return util::RecordText("BackupRows")
        .add("scans", rows.scans)
        .add("owned", rows.owned)
        .add("valueHistory", rows.valueHistory)
        .str();
}

}  // namespace cartavo::data
