#pragma once

#include <mutex>
#include <optional>

#include "domain/repository/ValueRefreshLog.h"
#include "support/CallLog.h"

namespace cartavo::testing {

/// ValueRefreshLog in memory, at millisecond precision as the settings store keeps it.
class FakeValueRefreshLog final : public domain::ValueRefreshLog {
public:
    void clear() override;
    std::optional<util::Instant> lastRefreshedAt() override;
    void recordRefresh(util::Instant at) override;

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    std::mutex mutex_;
    std::optional<int64_t> millis_;
    CallLog calls_;
};

}  // namespace cartavo::testing
