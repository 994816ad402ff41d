#pragma once

#include "data/backup/BackupRows.h"

namespace cartavo::data {

/// The collection tables as a whole: one consistent copy of every row, and their replacement by
/// another set of rows in one step. Photo files are not touched.
///
/// Threads: both operations may be called from any thread but the UI thread and block it on the
/// database. Errors: the database's (db::SqliteException) and util::Cancelled when the calling
/// task is cancelled; nothing is changed by a failing read, and a failing replace leaves every
/// table as it was.
class BackupTables {
public:
    virtual ~BackupTables() = default;

    /// Every row of the three tables, all read in one transaction: one state of the database.
    /// Scans and owned items by id, value rows by item, then day.
    [[nodiscard]] virtual BackupRows read() = 0;
    /// Empties the three tables and inserts `rows` with their own ids (an id of 0 gets a new one)
    /// in one write transaction, so that others see the tables all old or all new. A repeated
    /// key, a constraint of the schema, a database error or cancellation rolls it all back.
    virtual void replace(const BackupRows& rows) = 0;
};

}  // namespace cartavo::data
