#pragma once

#include <cstdint>
#include <optional>

#include "util/time/Instant.h"

namespace cartavo::domain {

/// When the collection's values were last refreshed in bulk. Plain calls on the settings store,
/// from any thread; none of them blocks or fails on ordinary input (a failure of the store itself
/// is a std::exception).
///
/// A clear (another market chosen, a backup restored) must win over a refresh that runs at the
/// same time, or that refresh, priced partly in the old market or over the old collection,
/// would count as the day's. So a refresh reads clearCount() when it starts and records itself
/// through recordRefresh(at, clearCountAtStart), which stores nothing when a clear came between.
class ValueRefreshLog {
public:
    virtual ~ValueRefreshLog() = default;

    /// Forgets the time, so that the next refresh is due at once, and counts one more clear.
    virtual void clear() = 0;
    /// The number of clears since the process started (kept in memory, never stored).
    [[nodiscard]] virtual uint64_t clearCount() = 0;
    /// The stored time (millisecond precision); none when there is none.
    [[nodiscard]] virtual std::optional<util::Instant> lastRefreshedAt() = 0;
    /// Stores `at` unless clear() was called since clearCount() answered `clearCountAtStart`;
    /// returns whether it stored. The test and the write are one step with respect to clear().
    virtual bool recordRefresh(util::Instant at, uint64_t clearCountAtStart) = 0;
};

}  // namespace cartavo::domain
