#pragma once

#include "data/backup/BackupTables.h"
#include "data/backup/local/BackupDao.h"
#include "data/scannedgame/local/AppDatabase.h"

namespace cartavo::data {

/// BackupTables over the collection's database and its BackupDao: a read transaction for read,
/// an immediate write transaction (the write lock from its start) for replace, whose commit is on
/// the disk when it returns (SQLite's synchronous FULL for it, NORMAL again after). Streams of the
/// three tables query again once a replace has committed. Holds no state of its own; the
/// database must outlive it. Contract as BackupTables.
class DatabaseBackupTables final : public BackupTables {
public:
    explicit DatabaseBackupTables(const AppDatabase& database)
        : database_(database), dao_(database.backupDao()) {}

    [[nodiscard]] BackupRows read() override;
    void replace(const BackupRows& rows) override;

private:
    const AppDatabase& database_;
    const BackupDao& dao_;
};

}  // namespace cartavo::data
