#include "data/backup/local/BackupDao.h"

#include "data/db/Database.h"
#include "data/db/Rows.h"
#include "data/own/local/OwnedItemRows.h"
#include "data/scannedgame/local/AppSchema.h"
#include "data/scannedgame/local/ScannedGameRows.h"

namespace cartavo::data {
namespace {

// One statement prepared once and run for each row, all in one write transaction.
template <class Row, class Bind>
void insertEach(const db::Database& db, const char* sql, const char* table,
                const std::vector<Row>& rows, Bind bind) {
    db.writeTransaction([&](db::Connection& c) {
        auto insert = c.prepare(sql, {table});
        for (const Row& row : rows) {
            bind(insert, row);
            insert.run();
            insert.reset();
        }
    });
}

template <class Rows>
auto readTable(const db::Database& db, const char* sql) {
    return db.read([&](db::Connection& c) {
        auto q = c.prepare(sql);
        return db::readAll<Rows>(q);
    });
}

}  // namespace

void BackupDao::deleteOwnedItems() const {
    db_.write("DELETE FROM owned_items", {OWNED_ITEMS}, [](db::Statement&) {});
}

void BackupDao::deleteScans() const {
    db_.write("DELETE FROM scanned_games", {SCANNED_GAMES}, [](db::Statement&) {});
}

void BackupDao::deleteValueHistory() const {
    db_.write("DELETE FROM owned_value_history", {OWNED_VALUE_HISTORY}, [](db::Statement&) {});
}

void BackupDao::insertOwnedItems(const std::vector<OwnedItemEntity>& rows) const {
    insertEach(db_, OwnedItemRows::INSERT, OWNED_ITEMS, rows, OwnedItemRows::bindFields);
}

void BackupDao::insertScans(const std::vector<ScannedGameEntity>& rows) const {
    insertEach(db_, ScannedGameRows::INSERT, SCANNED_GAMES, rows, ScannedGameRows::bindInsert);
}

void BackupDao::insertValueHistory(const std::vector<OwnedValueEntity>& rows) const {
    insertEach(db_, OwnedValueRows::INSERT, OWNED_VALUE_HISTORY, rows, OwnedValueRows::bindInsert);
}

std::vector<OwnedItemEntity> BackupDao::ownedItems() const {
    return readTable<OwnedItemRows>(db_, "SELECT * FROM owned_items ORDER BY id");
}

std::vector<ScannedGameEntity> BackupDao::scans() const {
    return readTable<ScannedGameRows>(db_, "SELECT * FROM scanned_games ORDER BY id");
}

std::vector<OwnedValueEntity> BackupDao::valueHistory() const {
    return readTable<OwnedValueRows>(db_,
                                     "SELECT * FROM owned_value_history ORDER BY ownedItemId, day");
}

}  // namespace cartavo::data
