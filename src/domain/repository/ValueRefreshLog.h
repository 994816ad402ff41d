#pragma once

#include <optional>

#include "util/time/Instant.h"

namespace cartavo::domain {

/// When the collection's values were last refreshed in bulk. Plain calls on the settings store,
/// from any thread.
class ValueRefreshLog {
public:
    virtual ~ValueRefreshLog() = default;

    /// Forgets the time, so that the next refresh is due at once.
    virtual void clear() = 0;
    /// The stored time (millisecond precision); none when there is none.
    [[nodiscard]] virtual std::optional<util::Instant> lastRefreshedAt() = 0;
    virtual void recordRefresh(util::Instant at) = 0;
};

}  // namespace cartavo::domain
