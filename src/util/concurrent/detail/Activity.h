#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>

namespace cartavo::util::detail {

/// Counts the kit's work in progress while a VirtualTime exists, so that virtual time moves only
/// once every task has come to rest. A unit of work is a job posted to a kit pool: counted from
/// posting while a thread of the pool is free to take it (PoolActivity), then while it runs
/// until it returns. A counted job's thread is at rest while it blocks in a Condition of the
/// kit, and whoever releases it (a notify, a stop request, a timer) counts it busy again before
/// it wakes, so no wake-up is lost between the two. Jobs posted while no VirtualTime exists are
/// not counted, and a thread blocked outside the kit counts as busy.
class Activity {
public:
    static void startTracking() noexcept;
    static void stopTracking() noexcept;
    [[nodiscard]] static bool tracking() noexcept;

    static void begin() noexcept;
    static void end() noexcept;
    /// Blocks until no counted work is busy.
    static void waitIdle();

    /// Whether the calling thread runs a counted job.
    [[nodiscard]] static bool threadCounted() noexcept;
};

/// For VirtualTime, which of a pool's queued jobs are busy: those that a thread is free to take.
/// A job that waits for a thread, because every thread of the pool holds a job (perhaps one at
/// rest in a wait), is at rest: it can start only once one of those jobs moves on, and that job
/// is busy then. Each change counts the new busy jobs before it stops counting the old ones, so
/// the count never dips to rest in between.
class PoolActivity {
public:
    explicit PoolActivity(std::size_t threads) noexcept : threads_(threads) {}
    PoolActivity(const PoolActivity&) = delete;
    PoolActivity& operator=(const PoolActivity&) = delete;

    /// A counted job is about to enter the queue.
    void queued() noexcept;
    /// A thread takes a job off the queue to run it; `wasQueued` when queued() counted it.
    void taken(bool wasQueued) noexcept;
    /// The thread has run the job that taken() counted.
    void ran() noexcept;

private:
    void rebalance() noexcept;

    std::mutex mutex_;
    const std::size_t threads_;
    std::size_t queued_ = 0;    // counted jobs in the queue
    std::size_t occupied_ = 0;  // threads running a job, at rest or not
    std::size_t busy_ = 0;      // queued jobs counted busy now
};

/// A job on its way through a pool's queue. While virtual time is tracked, the pool counts it
/// (PoolActivity) from posting until a thread takes it, and the job counts itself while it runs.
class TrackedWork {
public:
    TrackedWork() noexcept : counted_(false) {}
    explicit TrackedWork(std::function<void()> work);
    TrackedWork(TrackedWork&& other) noexcept;
    TrackedWork& operator=(TrackedWork&& other) noexcept;
    TrackedWork(const TrackedWork&) = delete;
    TrackedWork& operator=(const TrackedWork&) = delete;
    ~TrackedWork() = default;

    [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(work_); }
    /// Whether the pool must count it from posting (PoolActivity::queued).
    [[nodiscard]] bool counted() const noexcept { return counted_; }
    /// Runs the job once on the calling thread and destroys it before the count ends; `running`,
    /// when given, counts the job while it runs, up to that point.
    void run(PoolActivity& pool, std::atomic<std::size_t>* running = nullptr);

private:
    std::function<void()> work_;
    bool counted_;
};

}  // namespace cartavo::util::detail
