#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

namespace cartavo::data::db {

class Connection;

/// One prepared statement of a Connection, with its parameters bound by position and its result
/// columns read by index, after looking the index up by name once.
///
/// Made by Connection::prepare and used on the connection's thread only; it must end before its
/// connection does. Ending it hands the compiled statement back to the connection for reuse.
///
/// Errors: binding and stepping throw SqliteException with SQLite's message (a constraint
/// failure has isConstraint()); step() throws util::Cancelled when the current task is
/// cancelled before it runs. Reading a column that is NULL with a getter that needs a value, or
/// looking up a name the result lacks, throws SqliteException: a damaged or foreign file fails
/// the query instead of yielding made-up values.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters, numbered from 1 as in SQLite. Texts are copied.
    Statement& bindNull(int index);
    Statement& bindLong(int index, int64_t value);
    Statement& bindLongOrNull(int index, std::optional<int64_t> value);
    Statement& bindDouble(int index, double value);
    Statement& bindDoubleOrNull(int index, std::optional<double> value);
    Statement& bindText(int index, std::string_view value);
    Statement& bindTextOrNull(int index, const std::optional<std::string>& value);

    /// Runs to the next result row: true when there is one, false when the statement is done.
    /// A statement that declares the tables it writes announces them to its connection once per
    /// run, when it succeeds.
    bool step();
    /// Runs the statement to its end, skipping any rows.
    void run();
    /// Makes the statement ready to run again; the bindings stay.
    void reset();
    void clearBindings();

    // The result, columns numbered from 0. The names are known before the first step.
    [[nodiscard]] int columnCount() const;
    /// The index of the result column of that exact name; throws SqliteException when there is
    /// none.
    [[nodiscard]] int columnIndex(std::string_view name) const;
    [[nodiscard]] bool isNull(int column) const;
    [[nodiscard]] int64_t getLong(int column) const;
    /// The low 32 bits of the integer, as SQLite narrows it.
    [[nodiscard]] int32_t getInt(int column) const;
    [[nodiscard]] double getDouble(int column) const;
    [[nodiscard]] std::string getText(int column) const;
    [[nodiscard]] std::optional<int64_t> longOrNull(int column) const;
    [[nodiscard]] std::optional<int32_t> intOrNull(int column) const;
    [[nodiscard]] std::optional<double> doubleOrNull(int column) const;
    [[nodiscard]] std::optional<std::string> textOrNull(int column) const;

    [[nodiscard]] const std::string& sql() const noexcept { return sql_; }

private:
    friend class Connection;
    Statement(Connection& owner, sqlite3_stmt* handle, std::string sql,
              std::vector<std::string> writes) noexcept;
    void check(int rc) const;
    [[nodiscard]] sqlite3_value* valueAt(int column) const;
    /// The column's value; throws SqliteException when it is NULL.
    [[nodiscard]] sqlite3_value* requireValue(int column) const;
    [[nodiscard]] std::string textOf(sqlite3_value* value) const;

    Connection* owner_;
    sqlite3_stmt* handle_;
    std::string sql_;
    std::vector<std::string> writes_;
    bool announced_ = false;
};

}  // namespace cartavo::data::db
