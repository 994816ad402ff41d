#include "util/concurrent/detail/Activity.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

namespace cartavo::util::detail {
namespace {

struct Counters {
    std::atomic<int> trackers{0};
    std::atomic<int64_t> busy{0};
    std::mutex mutex;
    std::condition_variable idle;
};

// Never destroyed: pool threads may still end counted work while the process exits.
Counters& counters() {
    static Counters* const instance = new Counters;
    return *instance;
}

thread_local bool threadIsCounted = false;

}  // namespace

void Activity::startTracking() noexcept {
    counters().trackers.fetch_add(1, std::memory_order_acq_rel);
}

void Activity::stopTracking() noexcept {
    counters().trackers.fetch_sub(1, std::memory_order_acq_rel);
}

bool Activity::tracking() noexcept {
    return counters().trackers.load(std::memory_order_acquire) > 0;
}

void Activity::begin() noexcept {
    counters().busy.fetch_add(1, std::memory_order_acq_rel);
}

void Activity::end() noexcept {
    auto& c = counters();
    if (c.busy.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard lock(c.mutex);
        c.idle.notify_all();
    }
}

void Activity::waitIdle() {
    auto& c = counters();
    std::unique_lock lock(c.mutex);
    c.idle.wait(lock, [&] { return c.busy.load(std::memory_order_acquire) == 0; });
}

bool Activity::threadCounted() noexcept {
    return threadIsCounted;
}

void PoolActivity::queued() noexcept {
    std::lock_guard lock(mutex_);
    ++queued_;
    rebalance();
}

void PoolActivity::taken(bool wasQueued) noexcept {
    std::lock_guard lock(mutex_);
    if (wasQueued) --queued_;
    ++occupied_;
    rebalance();
}

void PoolActivity::ran() noexcept {
    std::lock_guard lock(mutex_);
    --occupied_;
    rebalance();
}

void PoolActivity::rebalance() noexcept {
    const std::size_t free = occupied_ < threads_ ? threads_ - occupied_ : 0;
    const std::size_t target = std::min(queued_, free);
    for (; busy_ < target; ++busy_) Activity::begin();
    for (; busy_ > target; --busy_) Activity::end();
}

TrackedWork::TrackedWork(std::function<void()> work)
    : work_(std::move(work)), counted_(Activity::tracking()) {}

TrackedWork::TrackedWork(TrackedWork&& other) noexcept
    : work_(std::move(other.work_)), counted_(std::exchange(other.counted_, false)) {}

TrackedWork& TrackedWork::operator=(TrackedWork&& other) noexcept {
    if (this != &other) {
        work_ = std::move(other.work_);
        counted_ = std::exchange(other.counted_, false);
    }
    return *this;
}

void TrackedWork::run(PoolActivity& pool, std::atomic<std::size_t>* running) {
    const bool counted = std::exchange(counted_, false);
    // A job posted before tracking began still holds a thread that queued jobs wait for.
    const bool occupies = counted || Activity::tracking();
    // The job counts itself before the pool stops counting it as queued, and the pool counts
    // what the freed thread can take before the job stops counting itself.
    if (counted) Activity::begin();
    if (occupies) pool.taken(counted);
    const bool previous = std::exchange(threadIsCounted, counted);
    if (running != nullptr) running->fetch_add(1, std::memory_order_relaxed);
    auto work = std::move(work_);
    work();
    work = nullptr;
    if (running != nullptr) running->fetch_sub(1, std::memory_order_release);
    threadIsCounted = previous;
    if (occupies) pool.ran();
    if (counted) Activity::end();
}

}  // namespace cartavo::util::detail
