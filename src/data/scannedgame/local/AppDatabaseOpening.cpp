#include "data/scannedgame/local/AppDatabaseOpening.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "data/db/Connection.h"
#include "data/db/DatabaseErrors.h"
#include "data/scannedgame/local/AppSchema.h"

namespace cartavo::data {
namespace {

constexpr std::string_view FTS_TRIGGER_PREFIX = "room_fts_content_sync_";

std::vector<std::string> namesOf(db::Connection& c, const char* sql) {
    auto q = c.prepare(sql);
    std::vector<std::string> names;
    while (q.step()) names.push_back(q.getText(0));
    return names;
}

void failUnlessValid(db::Connection& c) {
    if (auto message = AppSchema::validate(c)) throw db::SchemaException(*message);
}

// Triggers of a full-text table an earlier build had; they would fire on tables that the
// migrations change. Names come from the file, so they go into the statement only quoted.
void dropLeftoverTriggers(db::Connection& c) {
    for (const auto& name : namesOf(c, "SELECT name FROM sqlite_master WHERE type = 'trigger'")) {
        if (name.starts_with(FTS_TRIGGER_PREFIX)) {
            c.execute("DROP TRIGGER IF EXISTS " + db::quoteIdentifier(name));
        }
    }
}

void dropEverything(db::Connection& c) {
    for (const auto& name : namesOf(c,
                                    "SELECT name FROM sqlite_master WHERE type = 'view' AND name "
                                    "NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
        c.execute("DROP VIEW IF EXISTS " + db::quoteIdentifier(name));
    }
    for (const auto& name : namesOf(c,
                                    "SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                    "NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
        c.execute("DROP TABLE IF EXISTS " + db::quoteIdentifier(name));
    }
}

void migrate(db::Connection& c, int from, const MigrationContext& context) {
    dropLeftoverTriggers(c);
    for (int version = from; version < SCHEMA_VERSION;) {
        const Migration* step = nullptr;
        for (const auto& m : ALL_MIGRATIONS) {
            if (m.startVersion == version) step = &m;
        }
        if (step == nullptr) {
            throw db::SchemaException("no migration from schema version "
                                      + std::to_string(version));
        }
        step->migrate(c, context);
        version = step->endVersion;
    }
    failUnlessValid(c);
    AppSchema::writeIdentity(c);
}

void checkIdentity(db::Connection& c, bool mayWrite) {
    bool hasTable = false;
    {
        auto q = c.prepare(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'room_master_table'");
        hasTable = q.step();
    }
    if (!hasTable) {
        failUnlessValid(c);
        if (mayWrite) {
            c.transaction(db::TransactionMode::Immediate, [&] { AppSchema::writeIdentity(c); });
        }
        return;
    }
    auto q = c.prepare("SELECT identity_hash FROM room_master_table WHERE id = ? LIMIT 1");
    q.bindLong(1, IDENTITY_ROW_ID);
    const std::optional<std::string> identity = q.step() ? q.textOrNull(0) : std::nullopt;
    if (identity != IDENTITY_HASH && identity != LEGACY_IDENTITY_HASH) {
        throw db::SchemaException(
            std::string(DATABASE_NAME) + " holds the tables of another schema (identity "
            + identity.value_or("none") + ", expected " + IDENTITY_HASH + ")");
    }
}

int storedVersion(db::Connection& c) {
    try {
        return c.userVersion();
    } catch (const db::SqliteException& e) {
        if (e.primaryCode() != SQLITE_NOTADB) throw;
        throw db::SqliteException(std::string(DATABASE_NAME) + " is not an SQLite database",
                                  e.code());
    }
}

void failUnlessKnown(int version) {
    if (version > SCHEMA_VERSION) {
        throw db::SchemaException(std::string(DATABASE_NAME) + " has schema version "
                                  + std::to_string(version) + ", newer than this app's "
                                  + std::to_string(SCHEMA_VERSION));
    }
    if (version < 0) {
        throw db::SchemaException(std::string(DATABASE_NAME) + " has schema version "
                                  + std::to_string(version) + ", which no migration leads from");
    }
}

}  // namespace

void openAppDatabase(db::Connection& c, const MigrationContext& context) {
    // A first look without a lock refuses an unknown file untouched. Another writer can change
    // the version until the exclusive lock is ours, so the version the upgrade starts from is
    // read again inside the transaction.
    const int seen = storedVersion(c);
    failUnlessKnown(seen);
    if (seen != SCHEMA_VERSION) {
        c.transaction(db::TransactionMode::Exclusive, [&] {
            const int version = storedVersion(c);
            failUnlessKnown(version);
            if (version == SCHEMA_VERSION) return;  // upgraded by the other writer meanwhile
            if (version == 1) dropEverything(c);
            if (version <= 1) {
                AppSchema::createAllTables(c);
                failUnlessValid(c);  // a new file may still hold tables of its own
            } else {
                migrate(c, version, context);
            }
            c.setUserVersion(SCHEMA_VERSION);
        });
    }
    checkIdentity(c, true);
}

void checkAppDatabase(db::Connection& c) {
    const int version = storedVersion(c);
    failUnlessKnown(version);
    if (version != SCHEMA_VERSION) {
        throw db::SchemaException(std::string(DATABASE_NAME) + " has schema version "
                                  + std::to_string(version)
                                  + " and cannot be upgraded: its folder is read-only");
    }
    checkIdentity(c, false);
}

}  // namespace cartavo::data
