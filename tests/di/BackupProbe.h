#pragma once

#include <string_view>

namespace cartavo::di {

/// The flag on which the di test program runs the backup probe instead of its tests.
inline constexpr std::string_view BACKUP_PROBE_FLAG = "--backup-probe";

/// Plays the app making a backup, for a test to kill it at any moment: claims the temporary
/// folder as start-up does, opens the collection in $XDG_DATA_HOME through the data module,
/// writes "s" to its standard output, makes a backup with the domain module's use case (into
/// the app's private temporary folder under $XDG_CACHE_HOME), writes "d", and then waits to be
/// ended. Returns 1 when the backup failed.
int runBackupProbe();

}  // namespace cartavo::di
