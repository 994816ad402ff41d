#pragma once

#include "domain/repository/BackupSummary.h"
#include "domain/repository/ByteSink.h"
#include "domain/repository/RandomAccessBytes.h"

namespace cartavo::domain {

/// Backup archives of all scans, owned items, value history and photos.
///
/// Every operation blocks (the use cases call it on the I/O dispatcher). Failures are
/// std::exceptions: InvalidBackupException for a file that is no backup this system can read,
/// the errors of the file, the photo folder or the database otherwise. Cancellation of the
/// calling task is util::Cancelled. The caller opens and closes the file; these operations only
/// read or write it, and none but restore changes what is stored.
class BackupRepository {
public:
    virtual ~BackupRepository() = default;

    /// Writes one archive of everything stored into `out`. A failure or cancellation leaves
    /// `out` half-written; the caller deletes the file.
    virtual void create(ByteSink& out) = 0;
    /// Counts of the data now stored, with no `createdAt`.
    [[nodiscard]] virtual BackupSummary current() = 0;
    /// Reads and checks the archive without changing anything. Throws InvalidBackupException
    /// (TOO_NEW for a newer format, NOT_A_BACKUP for anything else unreadable).
    [[nodiscard]] virtual BackupSummary inspect(RandomAccessBytes& zip) = 0;
    /// Replaces everything stored with the archive's content and returns the archive's summary.
    ///
    /// The commit point is the one transaction that replaces all stored scans, owned items and
    /// value history with the archive's rows. Before it, restore checks the archive as inspect
    /// does and writes the archive's photos; a failure or cancellation there leaves the stored
    /// data as it was (the rows, and the photo files they use) and deletes the photo files it
    /// wrote. After it the data is restored, so restore no longer fails or throws Cancelled: it
    /// ignores the caller's cancellation while it deletes the old photo files the restored rows
    /// no longer use, leaves a file it cannot delete in the folder unreported, and returns.
    virtual BackupSummary restore(RandomAccessBytes& zip) = 0;
};

}  // namespace cartavo::domain
