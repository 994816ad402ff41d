#include "data/backup/DatabaseBackupTables.h"

#include "data/db/Connection.h"

namespace cartavo::data {

BackupRows DatabaseBackupTables::read() {
    return database_.readTransaction([&] {
        BackupRows rows;
        rows.scans = dao_.scans();
        rows.owned = dao_.ownedItems();
        rows.valueHistory = dao_.valueHistory();
        return rows;
    });
}

void DatabaseBackupTables::replace(const BackupRows& rows) {
    database_.database().read([&](db::Connection& connection) {
        // The restore deletes the old photos once this returns, so the commit must be on the
        // disk by then, not only at the next checkpoint as NORMAL leaves it: otherwise a power
        // cut could bring back the old rows without their photos.
        connection.execute("PRAGMA synchronous = FULL");
        try {
            database_.writeTransaction([&] {
                dao_.deleteValueHistory();
                dao_.deleteOwnedItems();
                dao_.deleteScans();
                dao_.insertScans(rows.scans);
                dao_.insertOwnedItems(rows.owned);
                dao_.insertValueHistory(rows.valueHistory);
            });
        } catch (...) {
            connection.execute("PRAGMA synchronous = NORMAL");
            throw;
        }
        connection.execute("PRAGMA synchronous = NORMAL");
    });
}

}  // namespace cartavo::data
