#pragma once

#include <optional>
#include <vector>

#include "data/scannedgame/local/ScannedGameEntity.h"

namespace cartavo::data {

namespace db {
class Statement;
}

/// How a ScannedGameEntity goes into and comes out of `scanned_games`; shared by the scan
/// access object and the backup access object.
///
/// Reading: made on a prepared statement, it looks up every column by name (throwing
/// SqliteException when one is missing, even before the first row); read() then takes the
/// current row. A NULL in a column that may not hold one is an error, not a made-up value.
class ScannedGameRows {
public:
    /// Inserts all 16 columns; an id of 0 becomes NULL, so the database assigns the next one.
    static constexpr char INSERT[] =
        "INSERT OR ABORT INTO `scanned_games` (`id`,`title`,`platform`,`region`,`releaseYear`,"
        "`confidence`,`imageUri`,`scannedAt`,`priceSnapshotCents`,`priceSnapshotCondition`,"
        "`pricedAt`,`alternativesJson`,`detectedCondition`,`barcode`,`verifiedByUser`,"
        "`priceSnapshotCurrency`) VALUES (nullif(?, 0),?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

    /// Binds the 16 fields to INSERT in field order.
    static void bindInsert(db::Statement& insert, const ScannedGameEntity& e);

    explicit ScannedGameRows(const db::Statement& query);
    [[nodiscard]] ScannedGameEntity read(const db::Statement& query) const;

private:
    int id_, title_, platform_, region_, releaseYear_, confidence_, imageUri_, scannedAt_;
    int priceSnapshotCents_, priceSnapshotCondition_, pricedAt_, alternativesJson_;
    int detectedCondition_, barcode_, verifiedByUser_, priceSnapshotCurrency_;
};

}  // namespace cartavo::data
