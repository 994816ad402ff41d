#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "domain/repository/LotRepository.h"
#include "support/CallLog.h"
#include "util/concurrent/StateValue.h"

namespace cartavo::testing {

/// LotRepository in memory, as the settings store keeps it: the start at millisecond precision,
/// the asking price as two values (only both together make an asking price), the marked scans;
/// startLot and endLot forget all of a previous lot.
class FakeLotRepository final : public domain::LotRepository {
public:
    struct State {
        std::optional<int64_t> startedAtMillis;
        std::optional<int64_t> askingCents;
        std::optional<std::string> askingCurrency;
        std::set<int64_t> addedToOwn;

        bool operator==(const State&) const = default;
    };

    void endLot() override;
    void markAddedToOwn(const std::set<int64_t>& scanIds) override;
    util::Flow<std::optional<util::Instant>> observeActiveLotStart() override;
    util::Flow<std::set<int64_t>> observeAddedToOwn() override;
    util::Flow<std::optional<domain::LotAsking>> observeAskingPrice() override;
    void setAskingPrice(const std::optional<domain::LotAsking>& asking) override;
    void startLot(util::Instant at) override;
    void unmarkAddedToOwn(const std::set<int64_t>& scanIds) override;

    [[nodiscard]] State state() const { return state_.value(); }
    /// Replaces the stored values, for setting up a test (one value of the asking price alone,
    /// say). Not logged.
    void put(State state) { state_.set(std::move(state)); }

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    util::StateValue<State> state_{State{}};
    CallLog calls_;
};

}  // namespace cartavo::testing
