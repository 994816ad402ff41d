#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "domain/repository/ValueRefreshLog.h"
#include "support/CallLog.h"

namespace cartavo::testing {

/// ValueRefreshLog in memory, at millisecond precision as the settings store keeps it, with the
/// count of clears under the same lock as the time.
class FakeValueRefreshLog final : public domain::ValueRefreshLog {
public:
    void clear() override;
    uint64_t clearCount() override;
    std::optional<util::Instant> lastRefreshedAt() override;
    bool recordRefresh(util::Instant at, uint64_t clearCountAtStart) override;

    /// Stores the time as it is (none forgets it) without counting a clear, for setting up a
    /// test. Not logged.
    void put(std::optional<util::Instant> at);

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    std::mutex mutex_;
    std::optional<int64_t> millis_;
    uint64_t clears_ = 0;
    CallLog calls_;
};

}  // namespace cartavo::testing
