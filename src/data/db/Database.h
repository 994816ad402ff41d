#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/db/Connection.h"
#include "util/concurrent/Flow.h"

namespace cartavo::data::db {

/// One SQLite file shared by the whole process: one connection, opened on first use, serialised
/// among threads, with nesting transactions and streams that query again after every committed
/// change of the tables they read.
///
/// Threads: every member may be called from any thread but the UI thread, and blocks. The
/// connection serves one thread at a time: a call waits until no other thread is inside
/// read/readTransaction/writeTransaction (a wait that throws util::Cancelled when the current
/// task is cancelled). The thread already inside may call in again: a write inside a read, a
/// transaction inside a transaction (it becomes a savepoint), and such reads see the writes not
/// yet committed. Work handed to these calls runs on the calling thread; a call from another
/// thread waits for it to end, so work must not wait for another thread that uses the database.
///
/// Opening: the first call opens the file and runs `onOpen` on the new connection (creation,
/// migration, checks); when that throws, the call fails with its error, the connection is
/// closed and the next call tries again. A read-write file then switches to write-ahead logging
/// (WAL), last, so that a file that fails to open keeps its journal mode; closing leaves that
/// log for the next open to fold in (Connection::keepWriteAheadLogOnClose). A read-only database
/// never writes to its file (a write fails with SQLITE_READONLY) and needs no `onOpen`.
///
/// Errors: SqliteException from SQLite, SchemaException (or any error) from `onOpen`,
/// util::Cancelled. A transaction whose work throws is rolled back before the error goes on.
///
/// Streams: observe() is the one way this layer offers change streams. A stream runs its query
/// when collected and again after each outermost commit that touched one of its tables (several
/// commits during one query are seen as one). A change inside an open transaction wakes no
/// stream until the outermost commit; a rolled-back one never does. The stream ends with the
/// query's failure. Its producer runs on the collecting thread, which it holds while it waits
/// for the next change. It keeps the connection open while collected, even past this object.
class Database {
public:
    struct Options {
        std::filesystem::path file;
        OpenMode mode = OpenMode::ReadWrite;
        /// Runs once on a newly opened connection before any other use.
        std::function<void(Connection&)> onOpen;
    };

    explicit Database(Options options);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs `work` (taking a Connection& or nothing) without a transaction of its own: each
    /// statement in it is its own read. Returns what the work returns.
    template <class Work>
    decltype(auto) read(Work&& work) const {
        return withConnection(*core_, [&](Connection& c) { return invoke(work, c); });
    }

    /// Runs `work` in one read transaction: every statement in it sees the same state.
    template <class Work>
    decltype(auto) readTransaction(Work&& work) const {
        return withConnection(*core_, [&](Connection& c) {
            return c.transaction(TransactionMode::Deferred, [&] { return invoke(work, c); });
        });
    }

    /// Runs `work` in one write transaction (a savepoint inside another transaction): all of its
    /// writes are stored when it returns, none when it throws.
    template <class Work>
    decltype(auto) writeTransaction(Work&& work) const {
        return withConnection(*core_, [&](Connection& c) {
            return c.transaction(TransactionMode::Immediate, [&] { return invoke(work, c); });
        });
    }

    /// Runs one statement that writes `tables`, its values bound by `bind(statement)`, in a write
    /// transaction of its own (joining the caller's open one).
    template <class Bind>
    void write(std::string_view sql, std::vector<std::string> tables, Bind&& bind) const {
        writeTransaction([&](Connection& c) {
            Statement statement = c.prepare(sql, std::move(tables));
            std::invoke(bind, statement);
            statement.run();
        });
    }

    /// A stream of `query(connection)`, run afresh after every commit that touched `tables`.
    template <class T, class Query>
    [[nodiscard]] util::Flow<T> observe(std::vector<std::string> tables, Query query) const {
        return util::Flow<T>([core = core_, tables = std::move(tables),
                              query = std::move(query)](const util::Emitter<T>& out) {
            // The count is taken before the query, so a commit in between is never missed.
            uint64_t seen = changeCount(*core, tables);
            while (true) {
                out.emit(withConnection(*core, [&](Connection& c) { return query(c); }));
                seen = awaitChange(*core, tables, seen);
            }
        });
    }

    /// How many committed transactions have touched any of `tables` so far (for tests and
    /// diagnostics; each commit counts once per table it touched).
    [[nodiscard]] uint64_t changeCount(const std::vector<std::string>& tables) const {
        return changeCount(*core_, tables);
    }

    [[nodiscard]] const std::filesystem::path& file() const noexcept;
    [[nodiscard]] OpenMode mode() const noexcept;

private:
    struct Core;

    template <class Work>
    static decltype(auto) invoke(Work& work, Connection& c) {
        if constexpr (std::is_invocable_v<Work&, Connection&>) {
            return std::invoke(work, c);
        } else {
            return std::invoke(work);
        }
    }

    template <class Work>
    static std::invoke_result_t<Work&, Connection&> withConnection(Core& core, Work&& work) {
        using R = std::invoke_result_t<Work&, Connection&>;
        if constexpr (std::is_void_v<R>) {
            run(core, [&](Connection& c) { std::invoke(work, c); });
        } else {
            std::optional<R> result;
            run(core, [&](Connection& c) { result.emplace(std::invoke(work, c)); });
            return std::move(*result);
        }
    }

    // Holds the connection for the calling thread (opening it when needed) while `work` runs.
    static void run(Core& core, const std::function<void(Connection&)>& work);
    static uint64_t changeCount(const Core& core, const std::vector<std::string>& tables);
    static uint64_t awaitChange(const Core& core, const std::vector<std::string>& tables,
                                uint64_t seen);

    std::shared_ptr<Core> core_;
};

}  // namespace cartavo::data::db
