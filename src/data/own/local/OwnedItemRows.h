#pragma once

#include <optional>
#include <vector>

#include "data/own/local/OwnedItemEntity.h"
#include "data/own/local/OwnedValueEntity.h"

namespace cartavo::data {

namespace db {
class Statement;
}

/// How an OwnedItemEntity goes into and comes out of `owned_items`; shared by the owned-item
/// access object and the backup access object. Reading looks every column up by name when made
/// (SqliteException when one is missing) and fails on a NULL where the column may hold none.
class OwnedItemRows {
public:
    /// Inserts all 19 columns; an id of 0 becomes NULL, so the database assigns the next one.
    static constexpr char INSERT[] =
        "INSERT OR ABORT INTO `owned_items` (`id`,`title`,`platform`,`platformKey`,`region`,"
        "`condition`,`quantity`,`pricePaidCents`,`notes`,`scannedGameId`,`photoFileName`,"
        "`igdbId`,`coverImageId`,`barcode`,`valueCents`,`valuedAt`,`addedAt`,`valueCurrency`,"
        "`pricePaidCurrency`) VALUES (nullif(?, 0),?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

    /// Binds the 19 fields in field order, from placeholder 1 (INSERT, and the first 19 of the
    /// update statement).
    static void bindFields(db::Statement& statement, const OwnedItemEntity& e);

    explicit OwnedItemRows(const db::Statement& query);
    [[nodiscard]] OwnedItemEntity read(const db::Statement& query) const;

private:
    int id_, title_, platform_, platformKey_, region_, condition_, quantity_, pricePaidCents_;
    int notes_, scannedGameId_, photoFileName_, igdbId_, coverImageId_, barcode_, valueCents_;
    int valuedAt_, addedAt_, valueCurrency_, pricePaidCurrency_;
};

/// The same for OwnedValueEntity and `owned_value_history`.
class OwnedValueRows {
public:
    static constexpr char INSERT[] =
        "INSERT OR ABORT INTO `owned_value_history` (`ownedItemId`,`day`,`valueCents`,"
        "`valuedAt`,`currency`) VALUES (?,?,?,?,?)";

    static void bindInsert(db::Statement& insert, const OwnedValueEntity& e);

    explicit OwnedValueRows(const db::Statement& query);
    [[nodiscard]] OwnedValueEntity read(const db::Statement& query) const;

private:
    int ownedItemId_, day_, valueCents_, valuedAt_, currency_;
};

}  // namespace cartavo::data
