#include "data/own/local/OwnedItemDao.h"

#include "data/db/Database.h"
#include "data/db/Rows.h"
#include "data/own/local/OwnedItemRows.h"
#include "data/scannedgame/local/AppSchema.h"

namespace cartavo::data {
namespace {

constexpr char UPDATE[] =
    "UPDATE OR ABORT `owned_items` SET `id` = ?,`title` = ?,`platform` = ?,`platformKey` = ?,"
    "`region` = ?,`condition` = ?,`quantity` = ?,`pricePaidCents` = ?,`notes` = ?,"
    "`scannedGameId` = ?,`photoFileName` = ?,`igdbId` = ?,`coverImageId` = ?,`barcode` = ?,"
    "`valueCents` = ?,`valuedAt` = ?,`addedAt` = ?,`valueCurrency` = ?,`pricePaidCurrency` = ? "
    "WHERE `id` = ?";

}  // namespace

int32_t OwnedItemDao::countUsingPhoto(const std::string& fileName) const {
    return db_.read([&](db::Connection& c) {
        auto q = c.prepare("SELECT COUNT(*) FROM owned_items WHERE photoFileName = ?");
        q.bindText(1, fileName);
        return q.step() ? q.getInt(0) : 0;
    });
}

void OwnedItemDao::remove(int64_t id) const {
    db_.write("DELETE FROM owned_items WHERE id = ?", {OWNED_ITEMS},
              [&](db::Statement& s) { s.bindLong(1, id); });
}

void OwnedItemDao::deleteHistory(int64_t id) const {
    db_.write("DELETE FROM owned_value_history WHERE ownedItemId = ?", {OWNED_VALUE_HISTORY},
              [&](db::Statement& s) { s.bindLong(1, id); });
}

void OwnedItemDao::deleteHistoryForScan(int64_t scannedGameId) const {
    db_.write(
        "DELETE FROM owned_value_history\n"
        "WHERE ownedItemId IN (SELECT id FROM owned_items WHERE scannedGameId = ?)",
        {OWNED_VALUE_HISTORY}, [&](db::Statement& s) { s.bindLong(1, scannedGameId); });
}

std::optional<OwnedItemEntity> OwnedItemDao::findSame(const std::string& title,
                                                      const std::string& platform,
                                                      const std::string& condition) const {
    return db_.read([&](db::Connection& c) {
        auto q = c.prepare(
            "SELECT * FROM owned_items\n"
            "WHERE title = ? COLLATE NOCASE AND platform = ? COLLATE NOCASE AND condition = ?\n"
            "ORDER BY id LIMIT 1");
        q.bindText(1, title).bindText(2, platform).bindText(3, condition);
        return db::readFirst<OwnedItemRows>(q);
    });
}

std::optional<OwnedItemEntity> OwnedItemDao::getById(int64_t id) const {
    return db_.read([&](db::Connection& c) {
        auto q = c.prepare("SELECT * FROM owned_items WHERE id = ?");
        q.bindLong(1, id);
        return db::readFirst<OwnedItemRows>(q);
    });
}

int64_t OwnedItemDao::insert(const OwnedItemEntity& entity) const {
    return db_.writeTransaction([&](db::Connection& c) {
        auto insert = c.prepare(OwnedItemRows::INSERT, {OWNED_ITEMS});
        OwnedItemRows::bindFields(insert, entity);
        insert.run();
        return c.lastInsertRowId();
    });
}

void OwnedItemDao::linkScan(int64_t id, int64_t scannedGameId) const {
    db_.write("UPDATE owned_items SET scannedGameId = ? WHERE id = ?", {OWNED_ITEMS},
              [&](db::Statement& s) { s.bindLong(1, scannedGameId).bindLong(2, id); });
}

util::Flow<std::vector<OwnedItemEntity>> OwnedItemDao::observeAll() const {
    return db_.observe<std::vector<OwnedItemEntity>>({OWNED_ITEMS}, [](db::Connection& c) {
        auto q = c.prepare("SELECT * FROM owned_items ORDER BY addedAt DESC, id DESC");
        return db::readAll<OwnedItemRows>(q);
    });
}

util::Flow<std::vector<OwnedItemEntity>> OwnedItemDao::observeByScan(int64_t scannedGameId) const {
    return db_.observe<std::vector<OwnedItemEntity>>(
        {OWNED_ITEMS}, [scannedGameId](db::Connection& c) {
            auto q =
                c.prepare("SELECT * FROM owned_items WHERE scannedGameId = ? ORDER BY addedAt, id");
            q.bindLong(1, scannedGameId);
            return db::readAll<OwnedItemRows>(q);
        });
}

util::Flow<std::vector<OwnedValueEntity>> OwnedItemDao::observeHistory() const {
    return db_.observe<std::vector<OwnedValueEntity>>({OWNED_VALUE_HISTORY}, [](db::Connection& c) {
        auto q = c.prepare("SELECT * FROM owned_value_history ORDER BY ownedItemId, day");
        return db::readAll<OwnedValueRows>(q);
    });
}

util::Flow<std::vector<OwnedValueEntity>> OwnedItemDao::observeHistoryForScan(
    int64_t scannedGameId) const {
    return db_.observe<std::vector<OwnedValueEntity>>(
        {OWNED_VALUE_HISTORY, OWNED_ITEMS}, [scannedGameId](db::Connection& c) {
            auto q = c.prepare(
                "SELECT h.* FROM owned_value_history h JOIN owned_items o ON o.id = h.ownedItemId\n"
                "WHERE o.scannedGameId = ?\n"
                "ORDER BY h.ownedItemId, h.day");
            q.bindLong(1, scannedGameId);
            return db::readAll<OwnedValueRows>(q);
        });
}

void OwnedItemDao::recordValue(int64_t id, int64_t day, int64_t cents, const std::string& currency,
                               int64_t valuedAt) const {
    db_.write(
        "INSERT OR REPLACE INTO owned_value_history (ownedItemId, day, valueCents, valuedAt, "
        "currency)\n"
        "SELECT id, ?, ?, ?, ? FROM owned_items WHERE id = ?",
        {OWNED_VALUE_HISTORY}, [&](db::Statement& s) {
            s.bindLong(1, day).bindLong(2, cents).bindLong(3, valuedAt).bindText(4, currency);
            s.bindLong(5, id);
        });
}

void OwnedItemDao::renameForScan(int64_t scannedGameId, const std::string& title,
                                 const std::string& platform,
                                 const std::optional<std::string>& platformKey,
                                 const std::optional<std::string>& region) const {
    db_.write(
        "UPDATE owned_items\n"
        "SET title = ?, platform = ?, platformKey = ?, region = ?,\n"
        "igdbId = NULL, coverImageId = NULL, valueCents = NULL, valuedAt = NULL\n"
        "WHERE scannedGameId = ?",
        {OWNED_ITEMS}, [&](db::Statement& s) {
            s.bindText(1, title).bindText(2, platform).bindTextOrNull(3, platformKey);
            s.bindTextOrNull(4, region).bindLong(5, scannedGameId);
        });
}

void OwnedItemDao::unlinkScan(int64_t scannedGameId) const {
    db_.write("UPDATE owned_items SET scannedGameId = NULL WHERE scannedGameId = ?", {OWNED_ITEMS},
              [&](db::Statement& s) { s.bindLong(1, scannedGameId); });
}

void OwnedItemDao::update(const OwnedItemEntity& entity) const {
    db_.write(UPDATE, {OWNED_ITEMS}, [&](db::Statement& s) {
        OwnedItemRows::bindFields(s, entity);
        s.bindLong(20, entity.id);
    });
}

void OwnedItemDao::updateCatalog(int64_t id, std::optional<int64_t> igdbId,
                                 const std::optional<std::string>& coverImageId) const {
    db_.write("UPDATE owned_items SET igdbId = ?, coverImageId = ? WHERE id = ?", {OWNED_ITEMS},
              [&](db::Statement& s) {
                  s.bindLongOrNull(1, igdbId).bindTextOrNull(2, coverImageId).bindLong(3, id);
              });
}

void OwnedItemDao::updateValue(int64_t id, int64_t cents, const std::string& currency,
                               int64_t valuedAt) const {
    db_.write("UPDATE owned_items SET valueCents = ?, valueCurrency = ?, valuedAt = ? WHERE id = ?",
              {OWNED_ITEMS}, [&](db::Statement& s) {
                  s.bindLong(1, cents).bindText(2, currency).bindLong(3, valuedAt).bindLong(4, id);
              });
}

}  // namespace cartavo::data
