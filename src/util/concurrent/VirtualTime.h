#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "util/concurrent/TimeSource.h"

namespace cartavo::util {

/// Time for tests: it stands still until the test advances it, so a ladder of 2 s to 60 s waits
/// runs in microseconds. Use it both as the Clock and as the TimeSource of the code under test.
///
/// Virtual time moves only while the kit's work is at rest: advanceBy and runUntilIdle first wait
/// until every job posted to a kit dispatcher since this object was made has either ended, is
/// blocked in a wait of the kit (a delay, a lock, a signal, a value, a join, a stream), or waits
/// in a pool's queue for a thread while every thread of that pool holds such a job; then fire
/// the timers that are due one at a time, in deadline order (equal deadlines in the order they
/// were scheduled), each with now() at its deadline, and wait for rest again after each. So a
/// woken loop reads the time of its deadline, schedules its next wait from there, and a timer it
/// schedules inside the advanced span fires in the same call. After the call everything the
/// advance set off has settled, and the test can assert on it directly.
///
/// Caveats: a job blocked outside the kit (a plain std::condition_variable, a socket) counts as
/// busy, so advancing waits for it; jobs posted to a ManualMainDispatcher are the test's to run
/// and do not count; work from before this object was made does not count.
///
/// Thread contract: now(), monotonicNow() and schedule() from any thread; advanceBy() and
/// runUntilIdle() from the test's thread, never from a job of the kit (it would wait for itself).
/// Timer callbacks run on the advancing thread.
class VirtualTime final : public TimeSource {
public:
    explicit VirtualTime(Instant start = Instant::fromEpochSeconds(0));
    ~VirtualTime() override;
    VirtualTime(const VirtualTime&) = delete;
    VirtualTime& operator=(const VirtualTime&) = delete;

    [[nodiscard]] Instant now() const override;
    [[nodiscard]] Duration monotonicNow() const override;
    [[nodiscard]] TimerHandle schedule(Duration deadline,
                                       std::function<void()> fire) const override;

    /// Moves time forward by `by` (a negative span counts as zero), as described above.
    void advanceBy(Duration by);
    /// Lets the work settle and fires what is due now, without moving time.
    void runUntilIdle() { advanceBy(Duration::zero()); }

    /// Timers scheduled and neither fired nor cancelled: the waits with a limit in progress.
    [[nodiscard]] std::size_t pendingTimers() const;

private:
    const Instant start_;
    std::atomic<int64_t> elapsedNanos_{0};
    std::shared_ptr<detail::TimerQueue> queue_;
    std::mutex advancing_;
};

}  // namespace cartavo::util
