#include "data/db/DatabaseErrors.h"

#include <sqlite3.h>

namespace cartavo::data::db {

bool SqliteException::isConstraint() const noexcept {
    return primaryCode() == SQLITE_CONSTRAINT;
}

}  // namespace cartavo::data::db
