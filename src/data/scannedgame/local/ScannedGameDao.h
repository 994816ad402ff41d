#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/scannedgame/local/ScannedGameEntity.h"
#include "util/concurrent/Flow.h"

namespace cartavo::data {

namespace db {
class Database;
}

/// The access object of `scanned_games`: one SQL statement per operation.
///
/// Threads: every operation blocks on the calling thread (any thread but the UI thread) while
/// the database serves it; see db::Database for how calls from several threads are served.
/// Writes run in a write transaction of their own, which joins the caller's transaction when
/// the caller has one open; reads run without one. Cancellation: util::Cancelled from the wait
/// for the database and before each statement. Errors: SqliteException; on first use, the
/// errors of opening the file as well (db::SchemaException for a file it cannot take). A failed
/// write leaves the table as it was; one whose WHERE matches nothing changes nothing and reports
/// nothing. The stream ends with the failure of its query.
class ScannedGameDao {
public:
    explicit ScannedGameDao(const db::Database& database) : db_(database) {}

    /// Scans whose photo is that file name (exactly, letter case included).
    [[nodiscard]] int32_t countUsingPhoto(const std::string& fileName) const;
    /// Deletes the scan (`delete` in SQL); an unknown id changes nothing.
    void remove(int64_t id) const;
    /// The newest photo-less scan of that title and platform (ASCII letter case ignored) and
    /// region (none equals empty) that no owned item links to; of equal times, the higher id.
    [[nodiscard]] std::optional<int64_t> findWithoutPhoto(
        const std::string& title, const std::string& platform,
        const std::optional<std::string>& region) const;
    [[nodiscard]] std::optional<ScannedGameEntity> getById(int64_t id) const;
    /// Inserts the row and returns its id: a new one for id 0, else the given id, which must be
    /// free (a taken one fails with a constraint error and replaces nothing).
    int64_t insert(const ScannedGameEntity& entity) const;
    /// Every scan, newest `scannedAt` first (equal times: the higher id first), again after each
    /// commit that touched the table.
    [[nodiscard]] util::Flow<std::vector<ScannedGameEntity>> observeAll() const;
    /// Replaces the game and its alternatives, clears the price snapshot (keeping its currency)
    /// and marks the scan verified by the user.
    void updateGame(int64_t id, const std::string& title, const std::string& platform,
                    const std::optional<std::string>& region, std::optional<int32_t> releaseYear,
                    float confidence, const std::optional<std::string>& alternativesJson) const;
    void updatePriceSnapshot(int64_t id, int64_t cents, const std::string& condition,
                             const std::string& currency, int64_t pricedAt) const;
    void updateScannedAt(int64_t id, int64_t scannedAt) const;

private:
    const db::Database& db_;
};

}  // namespace cartavo::data
