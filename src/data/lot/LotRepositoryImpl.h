#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "data/settings/KeyValueStore.h"
#include "domain/repository/LotRepository.h"

namespace cartavo::data {

/// The running lot in the key-value store: its start, its asking price (amount and currency
/// under two keys) and the lot scans already added to the collection. Each operation changes the
/// store in one step, so a stream never shows half of it: a new asking price appears with its
/// own currency, and a lot that starts or ends shows nothing of the one before.
///
/// Thread contract: plain calls from any thread, serialised by the store's lock; the store must
/// outlive the repository and its streams.
class LotRepositoryImpl final : public domain::LotRepository {
public:
    explicit LotRepositoryImpl(KeyValueStore& store) : store_(store) {}

    void endLot() override;
    /// Writes the union back even when it is empty (the key then holds the empty text).
    void markAddedToOwn(const std::set<int64_t>& scanIds) override;
    util::Flow<std::optional<util::Instant>> observeActiveLotStart() override;
    util::Flow<std::set<int64_t>> observeAddedToOwn() override;
    /// None unless both keys are stored.
    util::Flow<std::optional<domain::LotAsking>> observeAskingPrice() override;
    void setAskingPrice(const std::optional<domain::LotAsking>& asking) override;
    void startLot(util::Instant at) override;
    /// Writes the rest only when one of the identifiers was marked.
    void unmarkAddedToOwn(const std::set<int64_t>& scanIds) override;

private:
    KeyValueStore& store_;
};

}  // namespace cartavo::data
