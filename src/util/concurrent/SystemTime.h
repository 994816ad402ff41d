#pragma once

#include <memory>
#include <mutex>
#include <thread>

#include "util/concurrent/TimeSource.h"

namespace cartavo::util {

/// The real time: now() is SystemClock's wall clock, deadlines are measured on the steady clock.
/// Timers fire on one timer thread of the process, started on first use; it runs only the kit's
/// short callbacks (TimeSource::schedule), so no timer waits for code outside the kit.
class SystemTime final : public TimeSource {
public:
    /// The one process-wide instance; it lives until the process ends.
    static const SystemTime& instance();

    [[nodiscard]] Instant now() const override;
    [[nodiscard]] Duration monotonicNow() const override;
    [[nodiscard]] TimerHandle schedule(Duration deadline,
                                       std::function<void()> fire) const override;

private:
    SystemTime();

    std::shared_ptr<detail::TimerQueue> queue_;
    mutable std::once_flag started_;
};

}  // namespace cartavo::util
