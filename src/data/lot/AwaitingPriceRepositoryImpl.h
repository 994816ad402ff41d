#pragma once

#include <cstdint>
#include <set>

#include "data/settings/KeyValueStore.h"
#include "domain/repository/AwaitingPriceRepository.h"

namespace cartavo::data {

/// The scans waiting for a price, as an id list (IdList) under "scans_awaiting_price" in the
/// key-value store. `add` and `remove` read, change and write the list in one step of the store,
/// so concurrent calls never lose one another's change. A call that changes nothing writes
/// nothing; the empty set removes the key.
///
/// Thread contract: plain calls from any thread, serialised by the store's lock; the store must
/// outlive the repository and its streams.
class AwaitingPriceRepositoryImpl final : public domain::AwaitingPriceRepository {
public:
    explicit AwaitingPriceRepositoryImpl(KeyValueStore& store) : store_(store) {}

    void add(int64_t scanId) override;
    util::Flow<std::set<int64_t>> observe() override;
    void remove(const std::set<int64_t>& scanIds) override;

private:
    KeyValueStore& store_;
};

}  // namespace cartavo::data
