#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/db/DatabaseErrors.h"
#include "data/db/Statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cartavo::data::db {

enum class OpenMode : uint8_t {
    /// Reads and writes; a missing file is created empty, readable by its owner only.
    ReadWrite,
    /// Reads only (a catalog shipped with the app); the file must exist.
    ReadOnly,
    /// Reads only a file that nothing changes while it is open, in a folder that may be
    /// read-only itself. The write-ahead log a writer left beside it is read (through its
    /// existing index) when both are readable; otherwise the file is read alone, without locks,
    /// journal or index (SQLite's "immutable"). Nothing is written. The file must exist.
    ReadOnlyFolder,
};

enum class TransactionMode : uint8_t {
    /// Takes SQLite's locks when the first statement needs them: for reads.
    Deferred,
    /// Takes the write lock at once: for writes.
    Immediate,
    /// Keeps every other connection out: for opening and migrating a file.
    Exclusive,
};

/// One SQLite connection to one file: statements, nesting transactions, and the tables that
/// committed transactions touched.
///
/// Thread contract: not thread-safe. One thread at a time uses a connection and the statements
/// it made; Database hands it from thread to thread under its lock.
///
/// Statements: prepare() compiles exactly one statement and refuses text after it, so that no
/// text can add a second statement; values always go in as bound parameters. A statement that
/// changes rows declares the tables it writes; one that writes without declaring them is refused
/// when prepared. execute() is for schema statements and pragmas, which announce nothing.
///
/// Transactions nest: the outermost is a real transaction, the inner ones are savepoints. An
/// inner failure rolls back only its own part; the outer transaction decides about the rest.
/// Tables written inside are announced to the commit listener only when the outermost
/// transaction commits, once per commit with the union of the tables written; a rolled-back part
/// announces nothing. A write outside a transaction announces its tables when it completes.
///
/// Errors: SqliteException for everything SQLite refuses; std::logic_error for misuse (a second
/// statement in one text, an undeclared write, commit without a transaction).
class Connection {
public:
    using CommitListener = std::function<void(const std::set<std::string>& tables)>;

    /// Opens the file without reading or changing it: the first statement reads it. Throws
    /// SqliteException when SQLite cannot open it (a missing folder, a missing read-only file).
    static std::unique_ptr<Connection> open(const std::filesystem::path& file, OpenMode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Compiles one statement. `writes` names the tables it changes (none for a read).
    [[nodiscard]] Statement prepare(std::string_view sql, std::vector<std::string> writes = {});
    /// Runs one schema statement or pragma to its end.
    void execute(std::string_view sql);

    /// The rowid of the last row inserted on this connection.
    [[nodiscard]] int64_t lastInsertRowId() const noexcept;
    /// Rows changed by the last completed INSERT, UPDATE or DELETE.
    [[nodiscard]] int changes() const noexcept;

    /// SQLite's `user_version` in the file header.
    [[nodiscard]] int userVersion();
    void setUserVersion(int version);

    [[nodiscard]] OpenMode mode() const noexcept { return mode_; }
    [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }

    /// Starts a transaction, or a savepoint inside one (the mode then is the outer one's).
    void begin(TransactionMode mode);
    /// Ends the innermost level keeping its changes. The outermost commits and announces; when
    /// that commit fails, everything is rolled back before the error is thrown.
    void commit();
    /// Ends the innermost level undoing its changes. Never throws.
    void rollback() noexcept;
    [[nodiscard]] int transactionDepth() const noexcept { return static_cast<int>(levels_.size()); }

    /// Runs `work()` in a transaction (a savepoint when nested): commits when it returns, rolls
    /// back and rethrows when it throws, util::Cancelled included.
    template <class Work>
    std::invoke_result_t<Work&> transaction(TransactionMode mode, Work&& work) {
        using R = std::invoke_result_t<Work&>;
        begin(mode);
        if constexpr (std::is_void_v<R>) {
            try {
                std::invoke(work);
            } catch (...) {
                rollback();
                throw;
            }
            commit();
        } else {
            std::optional<R> result;
            try {
                result.emplace(std::invoke(work));
            } catch (...) {
                rollback();
                throw;
            }
            commit();
            return std::move(*result);
        }
    }

    /// Leaves a write-ahead log as it is when the connection closes, for the next open to fold
    /// in (as SQLite does after any crash), instead of checkpointing it then: that checkpoint
    /// syncs the file to disk, and behind a busy disk it held a close for more than a second.
    void keepWriteAheadLogOnClose();

    /// Called after each commit that touched tables, on the committing thread.
    void setCommitListener(CommitListener listener) { listener_ = std::move(listener); }

private:
    friend class Statement;
    Connection(sqlite3* handle, std::filesystem::path file, OpenMode mode) noexcept;
    [[nodiscard]] sqlite3_stmt* compile(std::string_view sql, bool keep);
    void recycle(std::string sql, sqlite3_stmt* handle) noexcept;
    void announce(const std::vector<std::string>& tables);
    /// Throws when an error inside SQLite ended the open transaction under our feet, so that
    /// nothing runs outside the transaction its caller believes in.
    void requireOpenTransaction() const;
    [[nodiscard]] int control(const std::string& sql) noexcept;
    /// The error of a failed call: SQLite's message for `rc`, the code's name and `context`.
    [[nodiscard]] SqliteException error(int rc, std::string_view context) const;

    sqlite3* db_;
    std::filesystem::path file_;
    OpenMode mode_;
    // One entry per open level, outermost first: the tables written at that level.
    std::vector<std::set<std::string>> levels_;
    std::unordered_map<std::string, sqlite3_stmt*> idle_;
    CommitListener listener_;
};

/// A name (of a table, a trigger) read from a file, quoted for SQL text: in double quotes with
/// each double quote doubled, so that whatever it holds it can only name something.
[[nodiscard]] std::string quoteIdentifier(std::string_view name);

}  // namespace cartavo::data::db
