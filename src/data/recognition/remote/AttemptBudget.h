#pragma once

#include <chrono>
#include <cstdint>

#include "util/concurrent/TimeSource.h"

namespace cartavo::data {

/// The time budget of one model call, counted from its making on the time source's monotonic
/// line. It is asked only before a new attempt starts, so it never cuts one short.
class AttemptBudget {
public:
    AttemptBudget(const util::TimeSource& time, int64_t totalMillis)
        : time_(time), start_(time.monotonicNow()), totalMillis_(totalMillis) {}

    /// The whole milliseconds since the start are at least the budget.
    [[nodiscard]] bool spent() const {
        const auto elapsed = time_.monotonicNow() - start_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()
               >= totalMillis_;
    }

private:
    const util::TimeSource& time_;
    const util::TimeSource::Duration start_;
    const int64_t totalMillis_;
};

}  // namespace cartavo::data
