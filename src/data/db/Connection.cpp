#include "data/db/Connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace cartavo::data::db {
namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

// Creates a missing file with owner-only rights before SQLite opens it; SQLite gives its
// journal and WAL files the rights of the database file.
void createPrivately(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);  // any other failure is SQLite's to report when it opens the file
}

// "file:" and the absolute path, each byte that a URI would read otherwise escaped.
std::string immutableUri(const std::filesystem::path& file) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0xf];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// The write-ahead log of `file` with its index, both readable: what the last writer left there,
// such as its final transactions (the log is not folded in at close), is part of the file.
bool hasReadableWriteAheadLog(const std::filesystem::path& file) {
    std::error_code error;
    const std::string log = file.string() + "-wal";
    const std::string index = file.string() + "-shm";
    return std::filesystem::file_size(log, error) > 0 && !error && ::access(log.c_str(), R_OK) == 0
           && ::access(index.c_str(), R_OK) == 0;
}

const char* beginSql(TransactionMode mode) {
    switch (mode) {
        case TransactionMode::Deferred: return "BEGIN DEFERRED";
        case TransactionMode::Immediate: return "BEGIN IMMEDIATE";
        case TransactionMode::Exclusive: return "BEGIN EXCLUSIVE";
    }
    return "BEGIN";
}

// "<verb> level<n>", the savepoint of the n-th nested level, without allocating.
struct SavepointSql {
    SavepointSql(const char* verb, size_t level) {
        std::snprintf(text, sizeof text, "%s level%zu", verb, level);
    }
    char text[48];
};

}  // namespace

Connection::Connection(sqlite3* handle, std::filesystem::path file, OpenMode mode) noexcept
    : db_(handle), file_(std::move(file)), mode_(mode) {}

std::unique_ptr<Connection> Connection::open(const std::filesystem::path& file, OpenMode mode) {
    if (mode == OpenMode::ReadWrite) createPrivately(file);
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    std::string name = file.string();
    switch (mode) {
        case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
        case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
        case OpenMode::ReadOnlyFolder:
            flags |= SQLITE_OPEN_READONLY;
            // SQLite reads a log it cannot write read-only, through its existing index. Without
            // one it would have to make the index, which the folder does not allow.
            if (!hasReadableWriteAheadLog(file)) {
                flags |= SQLITE_OPEN_URI;
                name = immutableUri(file);
            }
            break;
    }
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        const int systemError = handle != nullptr ? sqlite3_system_errno(handle) : 0;
        sqlite3_close_v2(handle);
        throw SqliteException("cannot open " + file.string() + ": " + message, rc, systemError);
    }
    // No mutex of SQLite's own: one thread at a time uses a connection (Database's lock), and
    // locking on every column read costs more than the reads themselves.
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
    return std::unique_ptr<Connection>(new Connection(handle, file, mode));
}

Connection::~Connection() {
    while (!levels_.empty()) rollback();
    for (auto& [sql, handle] : idle_) sqlite3_finalize(handle);
    sqlite3_close_v2(db_);
}

void Connection::keepWriteAheadLogOnClose() {
    const int rc = sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (rc != SQLITE_OK) throw error(rc, "keeping the write-ahead log on close");
}

SqliteException Connection::error(int rc, std::string_view context) const {
    // The connection's message belongs to its last failed call; a code raised here has none.
    const bool own = sqlite3_extended_errcode(db_) == rc;
    std::string message = own ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    message += " (code " + std::to_string(rc) + ")";
    if (!context.empty()) {
        message += " in: ";
        message += context;
    }
    return {message, rc, own ? sqlite3_system_errno(db_) : 0};
}

sqlite3_stmt* Connection::compile(std::string_view sql, bool keep) {
    if (sql.size() > static_cast<size_t>(INT_MAX)) throw error(SQLITE_TOOBIG, {});
    sqlite3_stmt* handle = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                      keep ? SQLITE_PREPARE_PERSISTENT : 0, &handle, &tail);
    if (rc != SQLITE_OK) throw error(rc, sql);
    if (handle == nullptr) throw std::logic_error("no statement in: " + std::string(sql));
    for (const char* p = tail; p != nullptr && p < sql.data() + sql.size(); ++p) {
        if (std::isspace(static_cast<unsigned char>(*p)) == 0 && *p != ';') {
            sqlite3_finalize(handle);
            throw std::logic_error("more than one statement in: " + std::string(sql));
        }
    }
    return handle;
}

Statement Connection::prepare(std::string_view sql, std::vector<std::string> writes) {
    std::string key(sql);
    sqlite3_stmt* handle = nullptr;
    if (auto it = idle_.find(key); it != idle_.end()) {
        handle = it->second;
        idle_.erase(it);
    } else {
        handle = compile(sql, true);
    }
    if (writes.empty() && sqlite3_stmt_readonly(handle) == 0) {
        sqlite3_finalize(handle);
        throw std::logic_error("a statement that writes must name its tables: " + key);
    }
    return {*this, handle, std::move(key), std::move(writes)};
}

void Connection::recycle(std::string sql, sqlite3_stmt* handle) noexcept {
    sqlite3_reset(handle);
    sqlite3_clear_bindings(handle);
    try {
        if (idle_.try_emplace(std::move(sql), handle).second) return;
    } catch (const std::exception&) {
        // No room to keep it: it is compiled again next time.
    }
    sqlite3_finalize(handle);
}

void Connection::execute(std::string_view sql) {
    sqlite3_stmt* handle = compile(sql, false);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(handle);
    if (rc != SQLITE_DONE) {
        SqliteException failure = error(rc, sql);
        sqlite3_finalize(handle);
        throw failure;
    }
    sqlite3_finalize(handle);
}

int64_t Connection::lastInsertRowId() const noexcept {
    return sqlite3_last_insert_rowid(db_);
}

int Connection::changes() const noexcept {
    return sqlite3_changes(db_);
}

int Connection::userVersion() {
    Statement statement = prepare("PRAGMA user_version");
    if (!statement.step()) throw error(SQLITE_ERROR, "PRAGMA user_version");
    return statement.getInt(0);
}

void Connection::setUserVersion(int version) {
    execute("PRAGMA user_version = " + std::to_string(version));
}

int Connection::control(const std::string& sql) noexcept {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

void Connection::begin(TransactionMode mode) {
    const std::string sql =
        levels_.empty() ? beginSql(mode) : SavepointSql("SAVEPOINT", levels_.size()).text;
    const int rc = control(sql);
    if (rc != SQLITE_OK) throw error(rc, sql);
    levels_.emplace_back();
}

void Connection::commit() {
    if (levels_.empty()) throw std::logic_error("commit without a transaction");
    if (levels_.size() > 1) {
        const SavepointSql release("RELEASE", levels_.size() - 1);
        const int rc = control(release.text);
        if (rc != SQLITE_OK) {
            SqliteException failure = error(rc, release.text);
            rollback();
            throw failure;
        }
        std::set<std::string> touched = std::move(levels_.back());
        levels_.pop_back();
        levels_.back().merge(touched);
        return;
    }
    if (sqlite3_get_autocommit(db_) != 0) {
        levels_.clear();
        throw SqliteException("the transaction was rolled back by an earlier error", SQLITE_ABORT);
    }
    const int rc = control("COMMIT");
    if (rc != SQLITE_OK) {
        SqliteException failure = error(rc, "COMMIT");
        rollback();
        throw failure;
    }
    std::set<std::string> touched = std::move(levels_.front());
    levels_.clear();
    if (listener_ && !touched.empty()) listener_(touched);
}

void Connection::rollback() noexcept {
    if (levels_.empty()) return;
    const bool open = sqlite3_get_autocommit(db_) == 0;
    if (levels_.size() == 1) {
        if (open) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        levels_.clear();
        return;
    }
    if (open) {
        const SavepointSql undo("ROLLBACK TO", levels_.size() - 1);
        const SavepointSql release("RELEASE", levels_.size() - 1);
        sqlite3_exec(db_, undo.text, nullptr, nullptr, nullptr);
        sqlite3_exec(db_, release.text, nullptr, nullptr, nullptr);
    }
    levels_.pop_back();
}

void Connection::announce(const std::vector<std::string>& tables) {
    if (levels_.empty()) {
        if (listener_) listener_(std::set<std::string>(tables.begin(), tables.end()));
        return;
    }
    levels_.back().insert(tables.begin(), tables.end());
}

void Connection::requireOpenTransaction() const {
    if (!levels_.empty() && sqlite3_get_autocommit(db_) != 0) {
        throw SqliteException("the transaction was rolled back by an earlier error", SQLITE_ABORT);
    }
}

std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    quoted += '"';
    return quoted;
}

}  // namespace cartavo::data::db
