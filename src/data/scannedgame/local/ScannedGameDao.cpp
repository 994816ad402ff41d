#include "data/scannedgame/local/ScannedGameDao.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "data/db/Database.h"
#include "data/db/Rows.h"
#include "data/scannedgame/local/AppSchema.h"
#include "data/scannedgame/local/ScannedGameRows.h"

namespace cartavo::data {

int32_t ScannedGameDao::countUsingPhoto(const std::string& fileName) const {
    return db_.read([&](db::Connection& c) {
        auto q = c.prepare("SELECT COUNT(*) FROM scanned_games WHERE imageUri = ?");
        q.bindText(1, fileName);
        return q.step() ? q.getInt(0) : 0;
    });
}

void ScannedGameDao::remove(int64_t id) const {
    db_.write("DELETE FROM scanned_games WHERE id = ?", {SCANNED_GAMES},
              [&](db::Statement& s) { s.bindLong(1, id); });
}

std::optional<int64_t> ScannedGameDao::findWithoutPhoto(
    const std::string& title, const std::string& platform,
    const std::optional<std::string>& region) const {
    return db_.read([&](db::Connection& c) -> std::optional<int64_t> {
        auto q = c.prepare(
            "SELECT id FROM scanned_games\n"
            "WHERE imageUri IS NULL\n"
            "AND title = ? COLLATE NOCASE AND platform = ? COLLATE NOCASE\n"
            "AND IFNULL(region, '') = IFNULL(?, '') COLLATE NOCASE\n"
            "AND id NOT IN (SELECT scannedGameId FROM owned_items WHERE scannedGameId IS NOT "
            "NULL)\n"
            "ORDER BY scannedAt DESC, id DESC LIMIT 1");
        q.bindText(1, title).bindText(2, platform).bindTextOrNull(3, region);
        if (!q.step()) return std::nullopt;
        return q.longOrNull(0);
    });
}

std::optional<ScannedGameEntity> ScannedGameDao::getById(int64_t id) const {
    return db_.read([&](db::Connection& c) {
        auto q = c.prepare("SELECT * FROM scanned_games WHERE id = ? LIMIT 1");
        q.bindLong(1, id);
        return db::readFirst<ScannedGameRows>(q);
    });
}

int64_t ScannedGameDao::insert(const ScannedGameEntity& entity) const {
    return db_.writeTransaction([&](db::Connection& c) {
        auto insert = c.prepare(ScannedGameRows::INSERT, {SCANNED_GAMES});
        ScannedGameRows::bindInsert(insert, entity);
        insert.run();
        return c.lastInsertRowId();
    });
}

namespace {

// Newest first, equal times by the higher id: the order of "ORDER BY scannedAt DESC, id DESC".
// Sorting the read rows here costs a fraction of SQLite's sort, which copies every whole row
// through its sorter; the rows are put in place by following the permutation's cycles, so no
// second list is made.
void sortNewestFirst(std::vector<ScannedGameEntity>& scans) {
    struct Key {
        int64_t scannedAt;
        int64_t id;
        size_t from;
    };
    std::vector<Key> keys;
    keys.reserve(scans.size());
    for (size_t i = 0; i < scans.size(); ++i) keys.push_back({scans[i].scannedAt, scans[i].id, i});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.scannedAt != b.scannedAt ? a.scannedAt > b.scannedAt : a.id > b.id;
    });
    // keys[to].from is the row that belongs at `to`; a visited place gets from == to.
    for (size_t start = 0; start < keys.size(); ++start) {
        if (keys[start].from == start) continue;
        ScannedGameEntity held = std::move(scans[start]);
        size_t to = start;
        while (keys[to].from != start) {
            const size_t from = keys[to].from;
            scans[to] = std::move(scans[from]);
            keys[to].from = to;
            to = from;
        }
        scans[to] = std::move(held);
        keys[to].from = to;
    }
}

}  // namespace

util::Flow<std::vector<ScannedGameEntity>> ScannedGameDao::observeAll() const {
    return db_.observe<std::vector<ScannedGameEntity>>({SCANNED_GAMES}, [](db::Connection& c) {
        // The count only sizes the list; both run under one hold of the connection.
        auto count = c.prepare("SELECT COUNT(*) FROM scanned_games");
        const auto rows = count.step() ? static_cast<size_t>(count.getLong(0)) : 0;
        auto q = c.prepare("SELECT * FROM scanned_games");
        auto scans = db::readAll<ScannedGameRows>(q, rows);
        sortNewestFirst(scans);
        return scans;
    });
}

void ScannedGameDao::updateGame(int64_t id, const std::string& title, const std::string& platform,
                                const std::optional<std::string>& region,
                                std::optional<int32_t> releaseYear, float confidence,
                                const std::optional<std::string>& alternativesJson) const {
    db_.write(
        "UPDATE scanned_games\n"
        "SET title = ?, platform = ?, region = ?, releaseYear = ?,\n"
        "confidence = ?, alternativesJson = ?,\n"
        "priceSnapshotCents = NULL, priceSnapshotCondition = NULL, pricedAt = NULL,\n"
        "verifiedByUser = 1\n"
        "WHERE id = ?",
        {SCANNED_GAMES}, [&](db::Statement& s) {
            s.bindText(1, title).bindText(2, platform).bindTextOrNull(3, region);
            s.bindLongOrNull(4, releaseYear).bindDouble(5, confidence);
            s.bindTextOrNull(6, alternativesJson).bindLong(7, id);
        });
}

void ScannedGameDao::updatePriceSnapshot(int64_t id, int64_t cents, const std::string& condition,
                                         const std::string& currency, int64_t pricedAt) const {
    db_.write(
        "UPDATE scanned_games SET priceSnapshotCents = ?, priceSnapshotCondition = ?, "
        "priceSnapshotCurrency = ?, pricedAt = ? WHERE id = ?",
        {SCANNED_GAMES}, [&](db::Statement& s) {
            s.bindLong(1, cents).bindText(2, condition).bindText(3, currency);
            s.bindLong(4, pricedAt).bindLong(5, id);
        });
}

void ScannedGameDao::updateScannedAt(int64_t id, int64_t scannedAt) const {
    db_.write("UPDATE scanned_games SET scannedAt = ? WHERE id = ?", {SCANNED_GAMES},
              [&](db::Statement& s) { s.bindLong(1, scannedAt).bindLong(2, id); });
}

}  // namespace cartavo::data
