#include "ReferenceTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cartavo::testing {
namespace {

std::string trimmed(const std::string& text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace

std::vector<std::vector<std::string>> readReferenceTable(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(CARTAVO_REFERENCE_TABLES) / name;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    size_t number = 0;
    while (std::getline(in, line)) {
        if (++number <= 2 || line.empty()) continue;  // the header and the separator
        std::vector<std::string> cells;
        std::stringstream parts(line);
        std::string cell;
        std::getline(parts, cell, '|');  // before the first bar
        while (std::getline(parts, cell, '|')) cells.push_back(trimmed(cell));
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<std::string> listCell(const std::string& cell) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= cell.size()) {
        size_t end = cell.find(", ", start);
        if (end == std::string::npos) end = cell.size();
        std::string item = cell.substr(start, end - start);
        if (item.size() >= 2 && item.front() == '"' && item.back() == '"') {
            item = item.substr(1, item.size() - 2);
        }
        if (!item.empty()) items.push_back(std::move(item));
        start = end + 2;
    }
    return items;
}

}  // namespace cartavo::testing
