#pragma once

#include <optional>

#include "data/settings/KeyValueStore.h"
#include "domain/repository/ValueRefreshLog.h"

namespace cartavo::data {

/// The time of the last value refresh of the collection, in milliseconds since the epoch under
/// "own_values_refreshed_at" in the key-value store.
///
/// Thread contract: plain calls from any thread, serialised by the store's lock.
class ValueRefreshLogImpl final : public domain::ValueRefreshLog {
public:
    explicit ValueRefreshLogImpl(KeyValueStore& store) : store_(store) {}

    void clear() override;
    std::optional<util::Instant> lastRefreshedAt() override;
    void recordRefresh(util::Instant at) override;

private:
    KeyValueStore& store_;
};

}  // namespace cartavo::data
