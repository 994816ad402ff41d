#pragma once

#include <stdexcept>
#include <string>

namespace cartavo::data::db {

/// A failure reported by SQLite, or a misuse of a statement's result that SQLite would not catch
/// (a column looked up by a name the result lacks, NULL read where a value is required). The
/// message is SQLite's own text followed by the code's name; it never holds bound values.
class SqliteException : public std::runtime_error {
public:
    SqliteException(const std::string& message, int code, int systemError = 0)
        : std::runtime_error(message), code_(code), systemError_(systemError) {}

    /// The extended result code (SQLITE_CONSTRAINT_PRIMARYKEY and the like).
    [[nodiscard]] int code() const noexcept { return code_; }
    /// The primary result code: the extended code's low byte.
    [[nodiscard]] int primaryCode() const noexcept { return code_ & 0xff; }
    /// A NOT NULL, UNIQUE or primary-key rule refused the statement.
    [[nodiscard]] bool isConstraint() const noexcept;
    /// The errno of the file operation behind an I/O error; 0 when none is known.
    [[nodiscard]] int systemError() const noexcept { return systemError_; }
    /// The device has no room left (SQLITE_FULL, or an I/O error of ENOSPC or EDQUOT).
    [[nodiscard]] bool isDiskFull() const noexcept;

private:
    int code_;
    int systemError_;
};

/// A file this program cannot open as the database it expects: a schema version it has no way
/// to, tables that differ from the expected ones, a foreign identity. The file is left as it was.
class SchemaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cartavo::data::db
