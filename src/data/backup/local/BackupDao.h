#pragma once

#include <vector>

#include "data/own/local/OwnedItemEntity.h"
#include "data/own/local/OwnedValueEntity.h"
#include "data/scannedgame/local/ScannedGameEntity.h"

namespace cartavo::data {

namespace db {
class Database;
}

/// Whole-table access for backup and restore: reads each table completely in a fixed order,
/// empties it, and inserts rows that keep their ids. It decides nothing; the caller chooses the
/// transaction:
///
///     // a backup shows one state of the database
///     database.readTransaction([&] { scans = dao.scans(); items = dao.ownedItems(); ... });
///     // a restore is stored whole or not at all
///     database.writeTransaction([&] {
///         dao.deleteValueHistory(); dao.deleteOwnedItems(); dao.deleteScans();
///         dao.insertScans(s); dao.insertOwnedItems(o); dao.insertValueHistory(h);
///     });
///
/// Threads, cancellation and errors as for the other access objects: each operation blocks on
/// the calling thread in a transaction of its own that joins the caller's. An insert of a key
/// that exists (an id twice in one list, an item and day twice) or of NULL where none may be
/// fails with a constraint error and rolls back its transaction, and with it the caller's
/// enclosing one: the tables keep their previous contents. Streams of the tables see nothing of
/// a restore until its outermost transaction commits, then they query once.
class BackupDao {
public:
    explicit BackupDao(const db::Database& database) : db_(database) {}

    void deleteOwnedItems() const;
    void deleteScans() const;
    void deleteValueHistory() const;
    /// Inserts the rows in list order; an id of 0 gets a new one, any other is kept.
    void insertOwnedItems(const std::vector<OwnedItemEntity>& rows) const;
    void insertScans(const std::vector<ScannedGameEntity>& rows) const;
    void insertValueHistory(const std::vector<OwnedValueEntity>& rows) const;
    /// By ascending id.
    [[nodiscard]] std::vector<OwnedItemEntity> ownedItems() const;
    /// By ascending id, whatever the scan times.
    [[nodiscard]] std::vector<ScannedGameEntity> scans() const;
    /// By item, then day.
    [[nodiscard]] std::vector<OwnedValueEntity> valueHistory() const;

private:
    const db::Database& db_;
};

}  // namespace cartavo::data
