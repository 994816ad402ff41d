#pragma once

#include <cstdint>
#include <optional>

#include "util/time/Instant.h"

namespace cartavo::domain {

/// What a backup archive, or the data now stored, contains.
struct BackupSummary {
    int32_t scans = 0;
    int32_t ownedGames = 0;
    int32_t photos = 0;
    /// When the archive was made; none for the data now stored.
    std::optional<util::Instant> createdAt;

    bool operator==(const BackupSummary&) const = default;
};

}  // namespace cartavo::domain
