#include "data/backup/DatabaseBackupTables.h"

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
    database_.writeTransaction([&] {
        dao_.deleteValueHistory();
        dao_.deleteOwnedItems();
        dao_.deleteScans();
        dao_.insertScans(rows.scans);
        dao_.insertOwnedItems(rows.owned);
        dao_.insertValueHistory(rows.valueHistory);
    });
}

}  // namespace cartavo::data
