#pragma once

#include <string>
#include <vector>

#include "data/own/local/OwnedItemEntity.h"
#include "data/own/local/OwnedValueEntity.h"
#include "data/scannedgame/local/ScannedGameEntity.h"

namespace cartavo::data {

/// Every row of the three collection tables, as a backup carries them and a restore puts them
/// back. The lists are taken as they are: repeated ids, value rows of items not in `owned` and
/// items linked to scans not in `scans` are the business of whoever builds them.
struct BackupRows {
    std::vector<ScannedGameEntity> scans;
    std::vector<OwnedItemEntity> owned;
    std::vector<OwnedValueEntity> valueHistory;

    bool operator==(const BackupRows&) const = default;

    /// The photo file names the rows name, each once where it first occurs: the scans' photos
    /// first, then the items'. Only a missing photo is skipped; names are neither trimmed nor
    /// checked.
    [[nodiscard]] std::vector<std::string> photoFileNames() const;
};

/// "BackupRows(scans=[...], owned=[...], valueHistory=[...])".
[[nodiscard]] std::string toString(const BackupRows& rows);

}  // namespace cartavo::data
