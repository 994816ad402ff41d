#include "data/db/DatabaseErrors.h"

#include <sqlite3.h>

#include <cerrno>

namespace cartavo::data::db {

bool SqliteException::isConstraint() const noexcept {
    return primaryCode() == SQLITE_CONSTRAINT;
}

bool SqliteException::isDiskFull() const noexcept {
    return primaryCode() == SQLITE_FULL || systemError_ == ENOSPC || systemError_ == EDQUOT;
}

}  // namespace cartavo::data::db
