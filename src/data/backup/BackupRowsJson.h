#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/backup/BackupJson.h"
#include "data/backup/BackupRows.h"

namespace cartavo::data {

/// Between the rows of the tables and the backup document, column for key.
///
/// Writing takes every value as it stands. Reading makes rows that keep the database consistent:
/// a photo only when `photo` admits the name (the archive holds it), at least one copy of an
/// item, an item's link to a scan only when the document holds that scan, and value rows only
/// of items the document holds. Everything else (ids, times, money, texts, currency codes and
/// the alternatives' text) is taken as it stands; the codec has already refused what no row may
/// hold. Pure; safe from any thread.
struct BackupRowsJson {
    /// The photo name to store for a name the document gives, or none.
    using PhotoFilter = std::function<std::optional<std::string>(const std::string& name)>;

    [[nodiscard]] static BackupJson toDocument(const BackupRows& rows, int64_t createdAtMillis);
    [[nodiscard]] static BackupRows toRows(const BackupJson& document, const PhotoFilter& photo);
};

}  // namespace cartavo::data
