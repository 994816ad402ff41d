#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cartavo::data::db {

class Connection;

/// What a table looks like in a file: its columns, foreign keys and indexes, as SQLite describes
/// them. Used to check that a file holds the tables the program expects.
///
/// Columns compare by name, the affinity of their declared type (SQLite's rules: "INT" makes
/// INTEGER, "CHAR", "CLOB" or "TEXT" make TEXT, "BLOB" or no type make BLOB, "REAL", "FLOA" or
/// "DOUB" make REAL, anything else NUMERIC), NOT NULL, position in the primary key (0 outside it)
/// and the text of the default as written in the schema. Indexes are those made by CREATE INDEX
/// (not the ones SQLite adds for keys), compared by name, uniqueness, columns and their order.
struct TableInfo {
    struct Column {
        std::string name;
        std::string type;
        bool notNull = false;
        int primaryKeyPosition = 0;
        std::optional<std::string> defaultValue;
    };
    struct ForeignKey {
        std::string referenceTable;
        std::string onDelete;
        std::string onUpdate;
        std::vector<std::string> columns;
        std::vector<std::string> referenceColumns;
        bool operator==(const ForeignKey&) const = default;
    };
    struct Index {
        std::string name;
        bool unique = false;
        std::vector<std::string> columns;
        /// "ASC" or "DESC", one for each column.
        std::vector<std::string> orders;
        bool operator==(const Index&) const = default;
    };

    std::string name;
    /// By name: the order of the columns in the file does not matter.
    std::map<std::string, Column> columns;
    std::vector<ForeignKey> foreignKeys;
    /// Sorted by name.
    std::vector<Index> indices;

    /// Reads the description of `table` from the file; a missing table has no columns.
    static TableInfo read(Connection& connection, std::string_view table);

    /// Whether the two describe the same table, by the rules above.
    [[nodiscard]] bool matches(const TableInfo& other) const;
};

/// SQLite's type affinity of a declared column type: "INTEGER", "TEXT", "BLOB", "REAL" or
/// "NUMERIC".
[[nodiscard]] std::string_view affinityOf(std::string_view declaredType);

/// "TableInfo(name=..., columns=[Column(name=..., type=..., affinity=..., notNull=...,
/// primaryKeyPosition=..., defaultValue=...), ...], foreignKeys=[...], indices=[...])", columns in
/// name order.
[[nodiscard]] std::string toString(const TableInfo& info);

}  // namespace cartavo::data::db
