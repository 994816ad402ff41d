#pragma once

#include <filesystem>
#include <memory>

#include "data/db/Connection.h"

namespace cartavo::testing {

/// Writes a database file as an earlier build left it at schema `version` (2 to 9): its tables
/// empty, `user_version` set, the identity table holding that build's value. Returns the open
/// connection so that the test can add rows; end it before the file is opened by the code under
/// test.
///
/// The tables follow the columns each version had. The first `scanned_games` (version 2) holds
/// the eight columns no step adds, declared as version 10 declares them; the legacy
/// `owned_games` (versions 2 to 7) is made up where nothing else tells its shape: an
/// AUTOINCREMENT `id`, then `igdbGameId`, `platformId`, `title`, `coverUrl`,
/// `addedAtEpochMillis`, and from version 6 the five columns of the value and the scan link.
[[nodiscard]] std::unique_ptr<data::db::Connection> createLegacyDatabase(
    const std::filesystem::path& file, int version);

}  // namespace cartavo::testing
