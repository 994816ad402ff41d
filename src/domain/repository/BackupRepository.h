#pragma once

#include "domain/repository/BackupSummary.h"
#include "domain/repository/ByteSink.h"
#include "domain/repository/RandomAccessBytes.h"

namespace cartavo::domain {

/// Backup archives of all scans, owned items, value history and photos. Every operation blocks
/// (the use cases call it on the I/O dispatcher) and throws util::Cancelled when the calling task
/// is cancelled. The caller opens and closes the file; these operations only read or write it.
class BackupRepository {
public:
    virtual ~BackupRepository() = default;

    /// Writes one archive of everything stored into `out`.
    virtual void create(ByteSink& out) = 0;
    /// Counts of the data now stored, with no `createdAt`.
    [[nodiscard]] virtual BackupSummary current() = 0;
    /// Reads and checks the archive without changing anything. Throws InvalidBackupException
    /// (TOO_NEW for a newer format, NOT_A_BACKUP for anything else unreadable).
    [[nodiscard]] virtual BackupSummary inspect(RandomAccessBytes& zip) = 0;
    /// Checks the archive as inspect does, writes its photos, then replaces all stored scans,
    /// owned items and value history at once and deletes old photos no longer used; a failure
    /// before the replacement leaves the stored rows unchanged. Returns the archive's summary.
    virtual BackupSummary restore(RandomAccessBytes& zip) = 0;
};

}  // namespace cartavo::domain
