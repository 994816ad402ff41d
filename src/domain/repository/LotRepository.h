#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "domain/model/LotAsking.h"
#include "util/concurrent/Flow.h"
#include "util/time/Instant.h"

namespace cartavo::domain {

/// The one running lot, kept in the settings store so it survives restarts.
///
/// The plain calls return at once, may be made from any thread and do not fail on ordinary input
/// (a failure of the store itself is a std::exception); each is one atomic step, so two at once
/// never lose one another's change. The streams yield the current value at once and again after
/// changes; they may merge quick changes (the latest value always comes) and repeat an unchanged
/// value.
class LotRepository {
public:
    virtual ~LotRepository() = default;

    /// Forgets the running lot: its start, asking price and the scans marked as added.
    virtual void endLot() = 0;
    /// Adds the identifiers to the set of lot scans already added to the collection (also while
    /// no lot runs; the next start or end forgets them).
    virtual void markAddedToOwn(const std::set<int64_t>& scanIds) = 0;
    /// The start of the running lot (millisecond precision); none while no lot runs.
    [[nodiscard]] virtual util::Flow<std::optional<util::Instant>> observeActiveLotStart() = 0;
    /// The scans marked as added; empty when none.
    [[nodiscard]] virtual util::Flow<std::set<int64_t>> observeAddedToOwn() = 0;
    /// The asking price; none unless both its amount and its currency are stored.
    [[nodiscard]] virtual util::Flow<std::optional<LotAsking>> observeAskingPrice() = 0;
    /// Stores amount and currency; none removes both.
    virtual void setAskingPrice(const std::optional<LotAsking>& asking) = 0;
    /// Forgets everything of a previous lot, then starts a new one at `at`.
    virtual void startLot(util::Instant at) = 0;
    /// Takes the identifiers out of the set of scans marked as added (those not in it are
    /// ignored): a scan whose copy could not be stored after all is still to add.
    virtual void unmarkAddedToOwn(const std::set<int64_t>& scanIds) = 0;
};

}  // namespace cartavo::domain
