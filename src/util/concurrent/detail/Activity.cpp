#include "util/concurrent/detail/Activity.h"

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

TrackedWork::TrackedWork(std::function<void()> work)
    : work_(std::move(work)), counted_(Activity::tracking()) {
    if (counted_) Activity::begin();
}

TrackedWork::TrackedWork(TrackedWork&& other) noexcept
    : work_(std::move(other.work_)), counted_(std::exchange(other.counted_, false)) {}

TrackedWork& TrackedWork::operator=(TrackedWork&& other) noexcept {
    if (this != &other) {
        if (counted_) Activity::end();
        work_ = std::move(other.work_);
        counted_ = std::exchange(other.counted_, false);
    }
    return *this;
}

TrackedWork::~TrackedWork() {
    if (counted_) Activity::end();
}

void TrackedWork::run() {
    const bool previous = std::exchange(threadIsCounted, counted_);
    auto work = std::move(work_);
    work();
    work = nullptr;
    threadIsCounted = previous;
    if (std::exchange(counted_, false)) Activity::end();
}

}  // namespace cartavo::util::detail
