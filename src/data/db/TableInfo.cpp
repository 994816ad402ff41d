#include "data/db/TableInfo.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "data/db/Connection.h"
#include "util/text/TextForm.h"

namespace cartavo::data::db {
namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool sameColumn(const TableInfo::Column& a, const TableInfo::Column& b) {
    return a.name == b.name && affinityOf(a.type) == affinityOf(b.type) && a.notNull == b.notNull
           && a.primaryKeyPosition == b.primaryKeyPosition && a.defaultValue == b.defaultValue;
}

std::string toString(const TableInfo::Column& c) {
    return util::RecordText("Column")
        .add("name", c.name)
        .add("type", c.type)
        .add("affinity", affinityOf(c.type))
        .add("notNull", c.notNull)
        .add("primaryKeyPosition", c.primaryKeyPosition)
        .add("defaultValue", c.defaultValue)
        .str();
}

std::string toString(const TableInfo::ForeignKey& k) {
    return util::RecordText("ForeignKey")
        .add("referenceTable", k.referenceTable)
        .add("onDelete", k.onDelete)
        .add("onUpdate", k.onUpdate)
        .add("columns", k.columns)
        .add("referenceColumns", k.referenceColumns)
        .str();
}

std::string toString(const TableInfo::Index& i) {
    return util::RecordText("Index")
        .add("name", i.name)
        .add("unique", i.unique)
        .add("columns", i.columns)
        .add("orders", i.orders)
        .str();
}

std::vector<TableInfo::ForeignKey> readForeignKeys(Connection& c, std::string_view table) {
    auto rows = c.prepare(
        "SELECT id, \"table\", on_delete, on_update, \"from\", \"to\" "
        "FROM pragma_foreign_key_list(?) ORDER BY id, seq");
    rows.bindText(1, table);
    std::vector<TableInfo::ForeignKey> keys;
    std::optional<int64_t> current;
    while (rows.step()) {
        const int64_t id = rows.getLong(0);
        if (id != current) {
            keys.push_back({.referenceTable = rows.getText(1),
                            .onDelete = rows.getText(2),
                            .onUpdate = rows.getText(3)});
            current = id;
        }
        keys.back().columns.push_back(rows.getText(4));
        keys.back().referenceColumns.push_back(rows.textOrNull(5).value_or(""));
    }
    return keys;
}

std::vector<TableInfo::Index> readIndices(Connection& c, std::string_view table) {
    std::vector<TableInfo::Index> indices;
    {
        // Origin "c": made by CREATE INDEX; "pk" and "u" come with the table's own keys.
        auto list = c.prepare(
            "SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name");
        list.bindText(1, table);
        while (list.step()) {
            indices.push_back({.name = list.getText(0), .unique = list.getLong(1) != 0});
        }
    }
    for (auto& index : indices) {
        auto keys = c.prepare(
            "SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno");
        keys.bindText(1, index.name);
        while (keys.step()) {
            index.columns.push_back(keys.textOrNull(0).value_or(""));
            index.orders.emplace_back(keys.getLong(1) != 0 ? "DESC" : "ASC");
        }
    }
    return indices;
}

}  // namespace

std::string_view affinityOf(std::string_view declaredType) {
    const std::string type = upper(declaredType);
    if (type.find("INT") != std::string::npos) return "INTEGER";
    if (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos
        || type.find("TEXT") != std::string::npos) {
        return "TEXT";
    }
    if (type.empty() || type.find("BLOB") != std::string::npos) return "BLOB";
    if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos
        || type.find("DOUB") != std::string::npos) {
        return "REAL";
    }
    return "NUMERIC";
}

TableInfo TableInfo::read(Connection& connection, std::string_view table) {
    TableInfo info{.name = std::string(table)};
    {
        auto rows = connection.prepare(
            "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)");
        rows.bindText(1, table);
        while (rows.step()) {
            Column column{.name = rows.getText(0),
                          .type = rows.textOrNull(1).value_or(""),
                          .notNull = rows.getLong(2) != 0,
                          .primaryKeyPosition = rows.getInt(4),
                          .defaultValue = rows.textOrNull(3)};
            std::string name = column.name;
            info.columns.emplace(std::move(name), std::move(column));
        }
    }
    info.foreignKeys = readForeignKeys(connection, table);
    info.indices = readIndices(connection, table);
    return info;
}

bool TableInfo::matches(const TableInfo& other) const {
    return name == other.name && foreignKeys == other.foreignKeys && indices == other.indices
           && std::equal(columns.begin(), columns.end(), other.columns.begin(), other.columns.end(),
                         [](const auto& a, const auto& b) {
                             return a.first == b.first && sameColumn(a.second, b.second);
                         });
}

std::string toString(const TableInfo& info) {
    std::vector<std::string> columns;
    columns.reserve(info.columns.size());
    for (const auto& [name, column] : info.columns) columns.push_back(toString(column));
    std::vector<std::string> keys;
    for (const auto& key : info.foreignKeys) keys.push_back(toString(key));
    std::vector<std::string> indices;
    for (const auto& index : info.indices) indices.push_back(toString(index));
    return util::RecordText("TableInfo")
        .add("name", info.name)
        .add("columns", columns)
        .add("foreignKeys", keys)
        .add("indices", indices)
        .str();
}

}  // namespace cartavo::data::db
