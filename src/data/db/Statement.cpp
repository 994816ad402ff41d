#include "data/db/Statement.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

#include "data/db/Connection.h"
#include "data/db/DatabaseErrors.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::data::db {

Statement::Statement(Connection& owner, sqlite3_stmt* handle, std::string sql,
                     std::vector<std::string> writes) noexcept
    : owner_(&owner), handle_(handle), sql_(std::move(sql)), writes_(std::move(writes)) {}

Statement::Statement(Statement&& other) noexcept
    : owner_(other.owner_),
      handle_(std::exchange(other.handle_, nullptr)),
      sql_(std::move(other.sql_)),
      writes_(std::move(other.writes_)),
      announced_(other.announced_) {}

Statement::~Statement() {
    if (handle_ != nullptr) owner_->recycle(std::move(sql_), handle_);
}

void Statement::check(int rc) const {
    if (rc != SQLITE_OK) throw owner_->error(rc, sql_);
}

Statement& Statement::bindNull(int index) {
    check(sqlite3_bind_null(handle_, index));
    return *this;
}

Statement& Statement::bindLong(int index, int64_t value) {
    check(sqlite3_bind_int64(handle_, index, value));
    return *this;
}

Statement& Statement::bindLongOrNull(int index, std::optional<int64_t> value) {
    return value ? bindLong(index, *value) : bindNull(index);
}

Statement& Statement::bindDouble(int index, double value) {
    check(sqlite3_bind_double(handle_, index, value));
    return *this;
}

Statement& Statement::bindDoubleOrNull(int index, std::optional<double> value) {
    return value ? bindDouble(index, *value) : bindNull(index);
}

Statement& Statement::bindText(int index, std::string_view value) {
    if (value.size() > static_cast<size_t>(INT_MAX)) throw owner_->error(SQLITE_TOOBIG, sql_);
    check(sqlite3_bind_text(handle_, index, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bindTextOrNull(int index, const std::optional<std::string>& value) {
    return value ? bindText(index, *value) : bindNull(index);
}

bool Statement::step() {
    util::checkCancelled();
    if (owner_->transactionDepth() > 0) owner_->requireOpenTransaction();
    const int rc = sqlite3_step(handle_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        SqliteException error = owner_->error(rc, sql_);
        sqlite3_reset(handle_);
        announced_ = false;
        throw error;
    }
    if (!announced_ && !writes_.empty()) {
        announced_ = true;
        owner_->announce(writes_);
    }
    return rc == SQLITE_ROW;
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(handle_);
    announced_ = false;
}

void Statement::clearBindings() {
    sqlite3_clear_bindings(handle_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(handle_);
}

int Statement::columnIndex(std::string_view name) const {
    const int count = sqlite3_column_count(handle_);
    for (int i = 0; i < count; ++i) {
        const char* column = sqlite3_column_name(handle_, i);
        if (column != nullptr && name == column) return i;
    }
    throw SqliteException("no column '" + std::string(name) + "' in the result of: " + sql_,
                          SQLITE_ERROR);
}

// Each read goes through the column's value once: the sqlite3_column_* calls each look the
// column up again. The connection serves one thread at a time, so the value needs no lock.
sqlite3_value* Statement::valueAt(int column) const {
    return sqlite3_column_value(handle_, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(handle_, column) == SQLITE_NULL;
}

sqlite3_value* Statement::requireValue(int column) const {
    sqlite3_value* value = valueAt(column);
    if (sqlite3_value_type(value) != SQLITE_NULL) return value;
    const char* name = sqlite3_column_name(handle_, column);
    throw SqliteException("column '" + std::string(name != nullptr ? name : "?")
                              + "' is NULL in the result of: " + sql_,
                          SQLITE_MISMATCH);
}

int64_t Statement::getLong(int column) const {
    return sqlite3_value_int64(requireValue(column));
}

int32_t Statement::getInt(int column) const {
    return static_cast<int32_t>(sqlite3_value_int(requireValue(column)));
}

double Statement::getDouble(int column) const {
    return sqlite3_value_double(requireValue(column));
}

std::string Statement::getText(int column) const {
    return textOf(requireValue(column));
}

std::string Statement::textOf(sqlite3_value* value) const {
    const auto* text = sqlite3_value_text(value);
    if (text == nullptr) throw owner_->error(SQLITE_NOMEM, sql_);  // only NULL was ruled out
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_value_bytes(value))};
}

std::optional<int64_t> Statement::longOrNull(int column) const {
    sqlite3_value* value = valueAt(column);
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    return sqlite3_value_int64(value);
}

std::optional<int32_t> Statement::intOrNull(int column) const {
    sqlite3_value* value = valueAt(column);
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    return static_cast<int32_t>(sqlite3_value_int(value));
}

std::optional<double> Statement::doubleOrNull(int column) const {
    sqlite3_value* value = valueAt(column);
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    return sqlite3_value_double(value);
}

std::optional<std::string> Statement::textOrNull(int column) const {
    sqlite3_value* value = valueAt(column);
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    return textOf(value);
}

}  // namespace cartavo::data::db
