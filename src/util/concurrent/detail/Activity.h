#pragma once

#include <functional>

namespace cartavo::util::detail {

/// Counts the kit's work in progress while a VirtualTime exists, so that virtual time moves only
/// once every task has come to rest. A unit of work is a job posted to a kit dispatcher (counted
/// from posting until it returns); a counted job's thread is at rest while it blocks in a
/// Condition of the kit, and whoever releases it (a notify, a stop request, a timer) counts it
/// busy again before it wakes, so no wake-up is lost between the two. Jobs posted while no
/// VirtualTime exists are not counted, and a thread blocked outside the kit counts as busy.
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

/// A job on its way through a dispatcher's queue, counted from its creation until it has run.
class TrackedWork {
public:
    TrackedWork() noexcept : counted_(false) {}
    explicit TrackedWork(std::function<void()> work);
    TrackedWork(TrackedWork&& other) noexcept;
    TrackedWork& operator=(TrackedWork&& other) noexcept;
    TrackedWork(const TrackedWork&) = delete;
    TrackedWork& operator=(const TrackedWork&) = delete;
    ~TrackedWork();

    [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(work_); }
    /// Runs the job once on the calling thread and destroys it before the count ends.
    void run();

private:
    std::function<void()> work_;
    bool counted_;
};

}  // namespace cartavo::util::detail
