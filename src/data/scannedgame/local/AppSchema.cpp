#include "data/scannedgame/local/AppSchema.h"

#include <array>
#include <utility>

#include "data/db/Connection.h"

namespace cartavo::data {
namespace {

constexpr std::array<std::string_view, 5> CREATE_ALL{
    "CREATE TABLE IF NOT EXISTS `scanned_games` (`id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
    "`title` TEXT NOT NULL, `platform` TEXT NOT NULL, `region` TEXT, `releaseYear` INTEGER, "
    "`confidence` REAL NOT NULL, `imageUri` TEXT, `scannedAt` INTEGER NOT NULL, "
    "`priceSnapshotCents` INTEGER, `priceSnapshotCondition` TEXT, `pricedAt` INTEGER, "
    "`alternativesJson` TEXT, `detectedCondition` TEXT, `barcode` TEXT, "
    "`verifiedByUser` INTEGER NOT NULL DEFAULT 0, "
    "`priceSnapshotCurrency` TEXT NOT NULL DEFAULT 'USD')",
    "CREATE TABLE IF NOT EXISTS `owned_items` (`id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
    "`title` TEXT NOT NULL, `platform` TEXT NOT NULL, `platformKey` TEXT, `region` TEXT, "
    "`condition` TEXT NOT NULL, `quantity` INTEGER NOT NULL, `pricePaidCents` INTEGER, "
    "`notes` TEXT, `scannedGameId` INTEGER, `photoFileName` TEXT, `igdbId` INTEGER, "
    "`coverImageId` TEXT, `barcode` TEXT, `valueCents` INTEGER, `valuedAt` INTEGER, "
    "`addedAt` INTEGER NOT NULL, `valueCurrency` TEXT NOT NULL DEFAULT 'USD', "
    "`pricePaidCurrency` TEXT NOT NULL DEFAULT 'USD')",
    "CREATE INDEX IF NOT EXISTS `index_owned_items_scannedGameId` ON `owned_items` "
    "(`scannedGameId`)",
    "CREATE TABLE IF NOT EXISTS `owned_value_history` (`ownedItemId` INTEGER NOT NULL, "
    "`day` INTEGER NOT NULL, `valueCents` INTEGER NOT NULL, `valuedAt` INTEGER NOT NULL, "
    "`currency` TEXT NOT NULL DEFAULT 'USD', PRIMARY KEY(`ownedItemId`, `day`))",
    "CREATE TABLE IF NOT EXISTS room_master_table (id INTEGER PRIMARY KEY,identity_hash TEXT)",
};

constexpr std::array<std::string_view, 3> DROP_ALL{
    "DROP TABLE IF EXISTS `scanned_games`",
    "DROP TABLE IF EXISTS `owned_items`",
    "DROP TABLE IF EXISTS `owned_value_history`",
};

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> PREFIXES{{
    {SCANNED_GAMES,
     "scanned_games(com.halvex.cartavo.data.scannedgame.local.ScannedGameEntity).\n Expected:\n"},
    {OWNED_ITEMS, "owned_items(com.halvex.cartavo.data.own.local.OwnedItemEntity).\n Expected:\n"},
    {OWNED_VALUE_HISTORY,
     "owned_value_history(com.halvex.cartavo.data.own.local.OwnedValueEntity).\n Expected:\n"},
}};

using Column = db::TableInfo::Column;

Column column(std::string name, std::string type, bool notNull, int primaryKeyPosition = 0,
              std::optional<std::string> defaultValue = std::nullopt) {
    return {.name = std::move(name),
            .type = std::move(type),
            .notNull = notNull,
            .primaryKeyPosition = primaryKeyPosition,
            .defaultValue = std::move(defaultValue)};
}

db::TableInfo table(std::string name, const std::vector<Column>& columns,
                    std::vector<db::TableInfo::Index> indices = {}) {
    db::TableInfo info{.name = std::move(name), .indices = std::move(indices)};
    for (const auto& c : columns) info.columns.emplace(c.name, c);
    return info;
}

}  // namespace

void AppSchema::createAllTables(db::Connection& connection) {
    for (const auto sql : CREATE_ALL) connection.execute(sql);
    writeIdentity(connection);
}

void AppSchema::dropAllTables(db::Connection& connection) {
    for (const auto sql : DROP_ALL) connection.execute(sql);
}

void AppSchema::writeIdentity(db::Connection& connection) {
    connection.execute(CREATE_ALL.back());
    connection
        .prepare("INSERT OR REPLACE INTO room_master_table (id,identity_hash) VALUES(?, ?)",
                 {"room_master_table"})
        .bindLong(1, IDENTITY_ROW_ID)
        .bindText(2, IDENTITY_HASH)
        .run();
}

std::vector<db::TableInfo> AppSchema::expectedTables() {
    const std::optional<std::string> usd = "'USD'";
    return {
        table(
            SCANNED_GAMES,
            {column("id", "INTEGER", true, 1), column("title", "TEXT", true),
             column("platform", "TEXT", true), column("region", "TEXT", false),
             column("releaseYear", "INTEGER", false), column("confidence", "REAL", true),
             column("imageUri", "TEXT", false), column("scannedAt", "INTEGER", true),
             column("priceSnapshotCents", "INTEGER", false),
             column("priceSnapshotCondition", "TEXT", false), column("pricedAt", "INTEGER", false),
             column("alternativesJson", "TEXT", false), column("detectedCondition", "TEXT", false),
             column("barcode", "TEXT", false), column("verifiedByUser", "INTEGER", true, 0, "0"),
             column("priceSnapshotCurrency", "TEXT", true, 0, usd)}),
        table(OWNED_ITEMS,
              {column("id", "INTEGER", true, 1), column("title", "TEXT", true),
               column("platform", "TEXT", true), column("platformKey", "TEXT", false),
               column("region", "TEXT", false), column("condition", "TEXT", true),
               column("quantity", "INTEGER", true), column("pricePaidCents", "INTEGER", false),
               column("notes", "TEXT", false), column("scannedGameId", "INTEGER", false),
               column("photoFileName", "TEXT", false), column("igdbId", "INTEGER", false),
               column("coverImageId", "TEXT", false), column("barcode", "TEXT", false),
               column("valueCents", "INTEGER", false), column("valuedAt", "INTEGER", false),
               column("addedAt", "INTEGER", true), column("valueCurrency", "TEXT", true, 0, usd),
               column("pricePaidCurrency", "TEXT", true, 0, usd)},
              {{.name = "index_owned_items_scannedGameId",
                .unique = false,
                .columns = {"scannedGameId"},
                .orders = {"ASC"}}}),
        table(OWNED_VALUE_HISTORY,
              {column("ownedItemId", "INTEGER", true, 1), column("day", "INTEGER", true, 2),
               column("valueCents", "INTEGER", true), column("valuedAt", "INTEGER", true),
               column("currency", "TEXT", true, 0, usd)}),
    };
}

std::optional<std::string> AppSchema::validate(db::Connection& connection) {
    const auto expected = expectedTables();
    for (size_t i = 0; i < expected.size(); ++i) {
        const db::TableInfo found = db::TableInfo::read(connection, expected[i].name);
        if (!expected[i].matches(found)) {
            return std::string(PREFIXES[i].second) + toString(expected[i]) + "\n Found:\n"
                   + toString(found);
        }
    }
    return std::nullopt;
}

}  // namespace cartavo::data
