#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <vector>

#include "data/db/Statement.h"

namespace cartavo::data::db {

// Reading whole results with a row adapter: a class made on the prepared statement (where it
// looks its columns up by name, so a missing column fails even on an empty result) whose
// read(statement) turns the current row into a record.

template <class Rows>
using RowOf = std::decay_t<decltype(std::declval<const Rows&>().read(std::declval<Statement&>()))>;

/// Every row of the query, in its order. `expectedRows` only sizes the list ahead: growing a
/// list of large records costs more than reading them.
template <class Rows>
std::vector<RowOf<Rows>> readAll(Statement& query, size_t expectedRows = 0) {
    const Rows rows(query);
    std::vector<RowOf<Rows>> out;
    out.reserve(expectedRows);
    while (query.step()) out.push_back(rows.read(query));
    return out;
}

/// The first row of the query, none when there is none.
template <class Rows>
std::optional<RowOf<Rows>> readFirst(Statement& query) {
    const Rows rows(query);
    if (!query.step()) return std::nullopt;
    return rows.read(query);
}

}  // namespace cartavo::data::db
