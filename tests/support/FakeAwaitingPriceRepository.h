#pragma once

#include <cstdint>
#include <set>

#include "domain/repository/AwaitingPriceRepository.h"
#include "support/CallLog.h"
#include "util/concurrent/StateValue.h"

namespace cartavo::testing {

/// AwaitingPriceRepository in memory: a set of scan identifiers; adding one that is there or
/// removing ones that are not changes nothing (and the stream stays quiet).
class FakeAwaitingPriceRepository final : public domain::AwaitingPriceRepository {
public:
    void add(int64_t scanId) override;
    util::Flow<std::set<int64_t>> observe() override;
    void remove(const std::set<int64_t>& scanIds) override;

    [[nodiscard]] std::set<int64_t> ids() const { return ids_.value(); }
    /// Replaces the set, for setting up a test. Not logged.
    void put(std::set<int64_t> ids) { ids_.set(std::move(ids)); }

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    util::StateValue<std::set<int64_t>> ids_{std::set<int64_t>{}};
    CallLog calls_;
};

}  // namespace cartavo::testing
