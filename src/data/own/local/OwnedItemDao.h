#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/own/local/OwnedItemEntity.h"
#include "data/own/local/OwnedValueEntity.h"
#include "util/concurrent/Flow.h"

namespace cartavo::data {

namespace db {
class Database;
}

/// The access object of `owned_items` and `owned_value_history`: one SQL statement per
/// operation. Title and platform comparisons ignore ASCII letter case only (SQLite's NOCASE);
/// conditions compare exactly.
///
/// Threads: every operation blocks on the calling thread (any thread but the UI thread) while
/// the database serves it; see db::Database. Each write runs in a write transaction of its own,
/// which joins the caller's open transaction; reads run without one. No operation spans several
/// statements: a caller that needs several writes together opens a transaction around them.
/// Cancellation: util::Cancelled from the wait for the database and before each statement.
/// Errors: SqliteException; on first use, the errors of opening the file as well
/// (db::SchemaException for a file it cannot take). A failed write leaves the tables as they were;
/// writes whose WHERE matches nothing change nothing and report nothing. The streams end with the
/// failure of their query.
class OwnedItemDao {
public:
    explicit OwnedItemDao(const db::Database& database) : db_(database) {}

    [[nodiscard]] int32_t countUsingPhoto(const std::string& fileName) const;
    /// Deletes the item (`delete` in SQL); its history stays.
    void remove(int64_t id) const;
    void deleteHistory(int64_t id) const;
    /// Deletes the history of every item linked to the scan.
    void deleteHistoryForScan(int64_t scannedGameId) const;
    /// An item of that title and platform (letter case ignored) and exactly that condition; when
    /// several match, the one of the lowest id.
    [[nodiscard]] std::optional<OwnedItemEntity> findSame(const std::string& title,
                                                          const std::string& platform,
                                                          const std::string& condition) const;
    [[nodiscard]] std::optional<OwnedItemEntity> getById(int64_t id) const;
    /// Inserts the row and returns its id: a new one for id 0, else the given id, which must be
    /// free (a taken one fails with a constraint error and replaces nothing).
    int64_t insert(const OwnedItemEntity& entity) const;
    void linkScan(int64_t id, int64_t scannedGameId) const;
    /// Every item, newest `addedAt` first (equal times: the higher id first).
    [[nodiscard]] util::Flow<std::vector<OwnedItemEntity>> observeAll() const;
    /// The items linked to the scan, oldest `addedAt` first (equal times: the lower id first).
    [[nodiscard]] util::Flow<std::vector<OwnedItemEntity>> observeByScan(
        int64_t scannedGameId) const;
    /// The whole history by item, then day.
    [[nodiscard]] util::Flow<std::vector<OwnedValueEntity>> observeHistory() const;
    /// The history of the items linked to the scan; follows links made and undone as well.
    [[nodiscard]] util::Flow<std::vector<OwnedValueEntity>> observeHistoryForScan(
        int64_t scannedGameId) const;
    /// Stores the item's value of that day, replacing that day's earlier one; nothing when no
    /// item has the id.
    void recordValue(int64_t id, int64_t day, int64_t cents, const std::string& currency,
                     int64_t valuedAt) const;
    /// Gives every item linked to the scan the new game and drops their catalog identity and
    /// current value (the value's currency and the history stay).
    void renameForScan(int64_t scannedGameId, const std::string& title, const std::string& platform,
                       const std::optional<std::string>& platformKey,
                       const std::optional<std::string>& region) const;
    /// Removes the link to the scan from every item that has it; deletes nothing.
    void unlinkScan(int64_t scannedGameId) const;
    /// Rewrites every column of the row with the entity's id.
    void update(const OwnedItemEntity& entity) const;
    void updateCatalog(int64_t id, std::optional<int64_t> igdbId,
                       const std::optional<std::string>& coverImageId) const;
    void updateValue(int64_t id, int64_t cents, const std::string& currency,
                     int64_t valuedAt) const;

private:
    const db::Database& db_;
};

}  // namespace cartavo::data
