#include "support/db/LegacyDatabase.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace cartavo::testing {
namespace {

struct Column {
    const char* name;
    const char* declaration;
    int since;  // the first version that has it
};

// Columns in the order each version's table has them; later columns were appended.
const std::vector<Column> SCANNED_GAMES{
    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL", 2},
    {"title", "TEXT NOT NULL", 2},
    {"platform", "TEXT NOT NULL", 2},
    {"region", "TEXT", 2},
    {"releaseYear", "INTEGER", 2},
    {"confidence", "REAL NOT NULL", 2},
    {"imageUri", "TEXT", 2},
    {"scannedAt", "INTEGER NOT NULL", 2},
    {"priceSnapshotCents", "INTEGER", 3},
    {"priceSnapshotCondition", "TEXT", 3},
    {"pricedAt", "INTEGER", 3},
    {"alternativesJson", "TEXT", 4},
    {"detectedCondition", "TEXT", 4},
    {"barcode", "TEXT", 5},
    {"verifiedByUser", "INTEGER NOT NULL DEFAULT 0", 7},
};

const std::vector<Column> OWNED_GAMES{
    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL", 2},
    {"igdbGameId", "INTEGER NOT NULL", 2},
    {"platformId", "INTEGER NOT NULL", 2},
    {"title", "TEXT NOT NULL", 2},
    {"coverUrl", "TEXT", 2},
    {"addedAtEpochMillis", "INTEGER NOT NULL", 2},
    {"platformName", "TEXT", 6},
    {"valueCents", "INTEGER", 6},
    {"valueCondition", "TEXT", 6},
    {"valuedAt", "INTEGER", 6},
    {"scannedGameId", "INTEGER", 6},
};

const std::vector<Column> OWNED_ITEMS{
    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL", 8},
    {"title", "TEXT NOT NULL", 8},
    {"platform", "TEXT NOT NULL", 8},
    {"platformKey", "TEXT", 8},
    {"region", "TEXT", 8},
    {"condition", "TEXT NOT NULL", 8},
    {"quantity", "INTEGER NOT NULL", 8},
    {"pricePaidCents", "INTEGER", 8},
    {"notes", "TEXT", 8},
    {"scannedGameId", "INTEGER", 8},
    {"photoFileName", "TEXT", 8},
    {"igdbId", "INTEGER", 8},
    {"coverImageId", "TEXT", 8},
    {"barcode", "TEXT", 8},
    {"valueCents", "INTEGER", 8},
    {"valuedAt", "INTEGER", 8},
    {"addedAt", "INTEGER NOT NULL", 8},
};

const std::vector<Column> OWNED_VALUE_HISTORY{
    {"ownedItemId", "INTEGER NOT NULL", 9},
    {"day", "INTEGER NOT NULL", 9},
    {"valueCents", "INTEGER NOT NULL", 9},
    {"valuedAt", "INTEGER NOT NULL", 9},
};

std::string createTable(const std::string& name, const std::vector<Column>& columns, int version,
                        const std::string& tail = "") {
    std::string sql = "CREATE TABLE `" + name + "` (";
    bool first = true;
    for (const auto& c : columns) {
        if (c.since > version) continue;
        if (!first) sql += ", ";
        first = false;
        sql += std::string("`") + c.name + "` " + c.declaration;
    }
    return sql + tail + ")";
}

}  // namespace

std::unique_ptr<data::db::Connection> createLegacyDatabase(const std::filesystem::path& file,
                                                           int version) {
    if (version < 2 || version > 9) throw std::invalid_argument("no legacy schema of that version");
    auto c = data::db::Connection::open(file, data::db::OpenMode::ReadWrite);
    c->begin(data::db::TransactionMode::Exclusive);
    c->execute(createTable("scanned_games", SCANNED_GAMES, version));
    if (version <= 7) c->execute(createTable("owned_games", OWNED_GAMES, version));
    if (version >= 8) {
        c->execute(createTable("owned_items", OWNED_ITEMS, version));
        c->execute(
            "CREATE INDEX `index_owned_items_scannedGameId` ON `owned_items` (`scannedGameId`)");
    }
    if (version >= 9) {
        c->execute(createTable("owned_value_history", OWNED_VALUE_HISTORY, version,
                               ", PRIMARY KEY(`ownedItemId`, `day`)"));
    }
    c->execute("CREATE TABLE room_master_table (id INTEGER PRIMARY KEY,identity_hash TEXT)");
    c->prepare("INSERT INTO room_master_table (id, identity_hash) VALUES (42, ?)",
               {"room_master_table"})
        .bindText(1, "legacy-identity-of-version-" + std::to_string(version))
        .run();
    c->setUserVersion(version);
    c->commit();
    return c;
}

}  // namespace cartavo::testing
