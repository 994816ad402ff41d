#pragma once

#include "data/scannedgame/local/Migrations.h"

namespace cartavo::data {

namespace db {
class Connection;
}

/// Brings a newly opened connection's file to schema version 10 or refuses it; the database
/// runs it once when it first opens the file.
///
/// - The stored `user_version` is read first, before anything writes to the file, so that a file
///   of an unknown version (above 10, below 0) or one that is not a database is refused as it is,
///   byte for byte.
/// - Other versions are handled in one exclusive transaction, which reads the version again: a
///   file that another connection upgraded while this one waited for the lock is left as it is.
///   0 (a new file) is created; 2 to 9
///   drop leftover full-text triggers and run the migrations; 1 loses everything (every table and
///   view is dropped) and is created anew. Every file then has its tables checked against version
///   10 and gets the identity row and `user_version` 10.
/// - Last the identity: a file without the identity table is checked and gets it; one with it
///   must hold the current or the older identity value.
///
/// Throws db::SchemaException for a version it cannot open, a table that differs from version 10
/// (the message starts with the table's prefix) or a foreign identity, and SqliteException for a
/// file SQLite cannot read or a failing statement. A failure leaves the file as it was.
void openAppDatabase(db::Connection& connection, const MigrationContext& context);

/// What openAppDatabase checks, for a file that cannot be written: it must be at version 10
/// (any other version is refused, with "cannot be upgraded" for an older one), hold the tables
/// of version 10 where it lacks the identity, and otherwise the current or the older identity.
/// Never writes. Throws as openAppDatabase.
void checkAppDatabase(db::Connection& connection);

}  // namespace cartavo::data
