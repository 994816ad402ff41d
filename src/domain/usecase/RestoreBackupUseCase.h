#pragma once

#include <utility>

#include "domain/repository/BackupRepository.h"
#include "domain/repository/BackupSummary.h"
#include "domain/repository/LocalFile.h"
#include "domain/repository/ValueRefreshLog.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::domain {

/// Previews a picked archive beside the data on the device and, once confirmed, replaces all data
/// with it. The archive is read on `io`; both operations block and are cancellable, and neither
/// deletes the picked file, which belongs to the caller. Errors of the repository (among them
/// InvalidBackupException) reach the caller unchanged.
///
/// A restore is cancellable only up to the repository's commit point (BackupRepository::restore):
/// once the data is replaced, invoke clears the refresh log and returns the summary even when the
/// caller was cancelled meanwhile, since reporting a failure then would be false.
class RestoreBackupUseCase {
public:
    RestoreBackupUseCase(BackupRepository& backups, ValueRefreshLog& refreshLog,
                         util::Dispatcher& io)
        : backups_(backups), refreshLog_(refreshLog), io_(io) {}

    /// The archive's summary, then the device's current one. Changes nothing.
    [[nodiscard]] std::pair<BackupSummary, BackupSummary> preview(LocalFile& zip) const;
    /// Restores the archive; after a successful restore only, clears the refresh log so that the
    /// restored collection is valued again. Returns the summary `restore` reports.
    BackupSummary invoke(LocalFile& zip) const;

private:
    BackupRepository& backups_;
    ValueRefreshLog& refreshLog_;
    util::Dispatcher& io_;
};

}  // namespace cartavo::domain
