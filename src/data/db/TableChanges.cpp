#include "data/db/TableChanges.h"

namespace cartavo::data::db {

uint64_t TableChanges::countLocked(const std::vector<std::string>& tables) const {
    uint64_t sum = 0;
    for (const auto& table : tables) {
        if (auto it = counts_.find(table); it != counts_.end()) sum += it->second;
    }
    return sum;
}

uint64_t TableChanges::count(const std::vector<std::string>& tables) const {
    std::lock_guard lock(mutex_);
    return countLocked(tables);
}

void TableChanges::committed(const std::set<std::string>& tables) {
    std::lock_guard lock(mutex_);
    for (const auto& table : tables) ++counts_[table];
    changed_.notifyAll();
}

uint64_t TableChanges::awaitChange(const std::vector<std::string>& tables, uint64_t seen) const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return countLocked(tables) != seen; });
    return countLocked(tables);
}

}  // namespace cartavo::data::db
