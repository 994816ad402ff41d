#include "util/concurrent/ThreadPool.h"

#include <algorithm>

namespace cartavo::util {
namespace {

constexpr std::size_t RING_CAPACITY = 1 << 14;
constexpr int LOOKS_BEFORE_SLEEPING = 2000;

void relaxCpu() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

ThreadPool::ThreadPool(std::size_t threads)
    : ring_(RING_CAPACITY),
      activity_(std::max<std::size_t>(threads, 1)),
      count_(std::max<std::size_t>(threads, 1)) {}

void ThreadPool::startThreads() {
    std::call_once(start_, [this] {
        threads_.reserve(count_);
        for (std::size_t i = 0; i < count_; ++i) threads_.emplace_back([this] { serve(); });
        started_.store(true);
    });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(sleepMutex_);
        stopping_.store(true);
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();  // none when it never had work
}

void ThreadPool::post(std::function<void()> work) {
    if (!started_.load()) startThreads();
    detail::TrackedWork tracked(std::move(work));
    if (tracked.counted()) activity_.queued();
    // While the overflow holds work, later work queues behind it, to keep the posting order.
    if (overflowed_.load() > 0 || !ring_.tryPush(tracked)) {
        std::lock_guard lock(overflowMutex_);
        overflow_.push_back(std::move(tracked));
        overflowed_.fetch_add(1);
    }
    // All sequentially consistent, like the sleeper's steps: either a thread on its way to sleep
    // reads this count after the increment and so finds the job, or this reads it asleep (and
    // nobody looking) and wakes it.
    posted_.fetch_add(1);
    if (searching_.load() == 0 && sleeping_.load() > 0) wakeOne();
}

bool ThreadPool::take(detail::TrackedWork& into) {
    if (ring_.tryPop(into)) return true;
    if (overflowed_.load() == 0) return false;
    std::lock_guard lock(overflowMutex_);
    if (overflow_.empty()) return false;
    into = std::move(overflow_.front());
    overflow_.pop_front();
    overflowed_.fetch_sub(1);
    return true;
}

void ThreadPool::wakeOne() {
    std::lock_guard lock(sleepMutex_);
    wake_.notify_one();
}

void ThreadPool::serve() {
    detail::TrackedWork work;
    while (true) {
        searching_.fetch_add(1);
        bool found = false;
        for (int look = 0; look < LOOKS_BEFORE_SLEEPING && !(found = take(work)); ++look) {
            relaxCpu();
        }
        if (!found) {
            std::unique_lock lock(sleepMutex_);
            sleeping_.fetch_add(1);
            searching_.fetch_sub(1);
            (void)posted_.load();
            while (!(found = take(work)) && !stopping_.load()) wake_.wait(lock);
            sleeping_.fetch_sub(1);
            if (!found) return;  // stopping, and nothing is left
            searching_.fetch_add(1);
        }
        // The last thread to stop looking hands the looking to a sleeper when more work waits.
        // (A stale answer costs a needless wake-up or a little parallelism, never a job: a job
        // posted while nobody looks wakes a sleeper itself.)
        if (searching_.fetch_sub(1) == 1 && sleeping_.load() > 0
            && (!ring_.seemsEmpty() || overflowed_.load() > 0)) {
            wakeOne();
        }
        work.run(activity_);
    }
}

}  // namespace cartavo::util
