#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "util/concurrent/Condition.h"

namespace cartavo::data::db {

/// How many committed transactions have touched each table, and a wait for the next one: what
/// the change streams of a Database run on.
///
/// Thread contract: every member may be called from any thread. awaitChange blocks and throws
/// util::Cancelled when the current task is cancelled.
class TableChanges {
public:
    /// The sum of the commit counts of `tables`: it moves whenever one of them was touched.
    [[nodiscard]] uint64_t count(const std::vector<std::string>& tables) const;
    /// Notes one commit that touched `tables` and wakes the waiters that watch any of them.
    void committed(const std::set<std::string>& tables);
    /// Blocks until count(tables) differs from `seen` and returns the new count.
    uint64_t awaitChange(const std::vector<std::string>& tables, uint64_t seen) const;

private:
    [[nodiscard]] uint64_t countLocked(const std::vector<std::string>& tables) const;

    mutable std::mutex mutex_;
    mutable util::Condition changed_;
    std::map<std::string, uint64_t, std::less<>> counts_;
};

}  // namespace cartavo::data::db
