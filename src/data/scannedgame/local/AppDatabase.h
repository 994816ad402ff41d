#pragma once

#include <filesystem>
#include <utility>

#include "data/backup/local/BackupDao.h"
#include "data/db/Database.h"
#include "data/own/local/OwnedItemDao.h"
#include "data/scannedgame/local/AppSchema.h"
#include "data/scannedgame/local/LegacyPlatforms.h"
#include "data/scannedgame/local/ScannedGameDao.h"
#include "util/time/TimeZone.h"

namespace cartavo::data {

/// The collection's database: the file "car_tavo.db" at schema version 10 with its three access
/// objects. One per process; it opens the file on the first operation (creating, migrating or
/// refusing it, see openAppDatabase) and keeps it open.
///
/// Threads, blocking, cancellation and errors: those of db::Database. An open that fails fails
/// the operation that caused it, leaves the file as it was, and is tried again by the next
/// operation. The time-zone provider and the platform tables are read only while the file is
/// migrated; both must outlive this object.
class AppDatabase {
public:
    /// The database in `folder`, which is created with owner-only rights when missing (throws
    /// std::runtime_error when it cannot be). Nothing is opened yet. Where this process cannot
    /// write into the folder (a read-only mount, another owner's folder), the file is opened
    /// for reading only, as it is (see checkAppDatabase): every write then fails with
    /// SQLITE_READONLY.
    AppDatabase(const std::filesystem::path& folder, const util::TimeZoneProvider& timeZones,
                const LegacyPlatforms& platforms);

    /// Whether the file was found in a folder that cannot be written and is only read.
    [[nodiscard]] bool readOnly() const noexcept;

    /// The app's data folder (util::AppFolders::data()); throws std::runtime_error when there is
    /// none.
    [[nodiscard]] static std::filesystem::path defaultFolder();

    [[nodiscard]] const ScannedGameDao& scannedGameDao() const noexcept { return scans_; }
    [[nodiscard]] const OwnedItemDao& ownedItemDao() const noexcept { return owned_; }
    [[nodiscard]] const BackupDao& backupDao() const noexcept { return backup_; }

    /// Runs `work()` in one read transaction: the access-object reads in it see one state.
    template <class Work>
    decltype(auto) readTransaction(Work&& work) const {
        return database_.readTransaction(std::forward<Work>(work));
    }
    /// Runs `work()` in one write transaction: the access-object writes in it are stored all
    /// together when it returns, and none when it throws; streams query once, after it.
    template <class Work>
    decltype(auto) writeTransaction(Work&& work) const {
        return database_.writeTransaction(std::forward<Work>(work));
    }

    [[nodiscard]] const db::Database& database() const noexcept { return database_; }

private:
    db::Database database_;
    ScannedGameDao scans_;
    OwnedItemDao owned_;
    BackupDao backup_;
};

}  // namespace cartavo::data
