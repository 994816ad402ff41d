#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/db/TableInfo.h"

namespace cartavo::data {

namespace db {
class Connection;
}

/// The file of the collection in the data folder.
inline constexpr char DATABASE_NAME[] = "car_tavo.db";
/// The schema version this program writes, kept in SQLite's `user_version`.
inline constexpr int SCHEMA_VERSION = 10;
/// The identity of the version-10 schema (the MD5 of its table and index statements), stored in
/// `room_master_table` and compared on every open; the older value is the identity that earlier
/// builds wrote for the same schema. Both are fixed for good: files in use hold them.
inline constexpr char IDENTITY_HASH[] = "353467204479201d858fdf04db6fbff4";
inline constexpr char LEGACY_IDENTITY_HASH[] = "bed0c6e09ba0a28351af3e98c3b512d9";
/// The row of `room_master_table` that holds the identity.
inline constexpr int IDENTITY_ROW_ID = 42;

// The tables, as statements name them when they declare what they write.
inline constexpr char SCANNED_GAMES[] = "scanned_games";
inline constexpr char OWNED_ITEMS[] = "owned_items";
inline constexpr char OWNED_VALUE_HISTORY[] = "owned_value_history";

/// The schema of version 10: creating it, dropping it, and checking a file against it.
/// Every function runs on the connection it is given, inside the caller's transaction, and
/// throws the SqliteException of a failing statement.
class AppSchema {
public:
    /// Creates the missing tables and the index and writes the identity row.
    static void createAllTables(db::Connection& connection);
    /// Drops the three tables of the collection.
    static void dropAllTables(db::Connection& connection);
    /// Stores the identity row, creating its table when missing.
    static void writeIdentity(db::Connection& connection);
    /// Compares the file's tables with version 10 in the order scanned_games, owned_items,
    /// owned_value_history and gives the message of the first that differs: its prefix, the
    /// expected description, "\n Found:\n" and the found one. None when all three match.
    [[nodiscard]] static std::optional<std::string> validate(db::Connection& connection);
    /// The three tables as version 10 defines them.
    [[nodiscard]] static std::vector<db::TableInfo> expectedTables();
};

}  // namespace cartavo::data
