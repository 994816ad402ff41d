#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "data/settings/KeyValueStore.h"
#include "domain/repository/ValueRefreshLog.h"

namespace cartavo::data {

/// The time of the last value refresh of the collection, in milliseconds since the epoch under
/// "own_values_refreshed_at" in the key-value store, and the count of clears since the process
/// started (in memory only). A clear and the check-then-write of recordRefresh hold one lock, so a
/// refresh that a clear overtook never stores its time.
///
/// Thread contract: plain calls from any thread; the store must outlive the log.
class ValueRefreshLogImpl final : public domain::ValueRefreshLog {
public:
    explicit ValueRefreshLogImpl(KeyValueStore& store) : store_(store) {}

    void clear() override;
    uint64_t clearCount() override;
    std::optional<util::Instant> lastRefreshedAt() override;
    bool recordRefresh(util::Instant at, uint64_t clearCountAtStart) override;

private:
    KeyValueStore& store_;
    std::mutex mutex_;
    uint64_t clears_ = 0;  // guarded by mutex_
};

}  // namespace cartavo::data
