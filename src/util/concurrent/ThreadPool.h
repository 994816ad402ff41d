#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/detail/Activity.h"
#include "util/concurrent/detail/WorkRing.h"

namespace cartavo::util {

/// A fixed number of threads taking posted work in about the order it was posted: the background
/// dispatcher for CPU-bound work (one thread per core). Work that blocks for long (network,
/// waiting loops, stream producers) belongs on an ElasticThreadPool, since every blocked job
/// holds a thread; and a job here must not wait for other jobs of this pool (an await, a join, a
/// scope's end), which could leave no thread to run them.
///
/// Made for bursts of small jobs: the queue is a ring without a lock (a locked overflow takes
/// what does not fit), an idle thread looks for work for some microseconds before it sleeps, and
/// posting wakes a sleeping thread only when no thread is looking already; a thread that finds
/// work while others sleep and more waits hands the looking on. The threads start with the first
/// work posted, so that a pool nobody uses yet costs no threads (the process's start makes it
/// without giving it work). The destructor runs what is still queued, then joins the threads.
class ThreadPool final : public Dispatcher {
public:
    explicit ThreadPool(std::size_t threads);
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void post(std::function<void()> work) override;
    /// The threads it runs work on once it has been given work.
    [[nodiscard]] std::size_t threadCount() const noexcept { return count_; }
    /// Whether its threads have started (on the first post).
    [[nodiscard]] bool started() const noexcept { return started_.load(); }

private:
    void serve();
    bool take(detail::TrackedWork& into);
    void wakeOne();
    void startThreads();

    detail::WorkRing ring_;
    detail::PoolActivity activity_;
    std::mutex overflowMutex_;
    std::deque<detail::TrackedWork> overflow_;  // guarded by overflowMutex_
    std::atomic<std::size_t> overflowed_{0};
    std::atomic<std::uint64_t> posted_{0};
    std::atomic<std::size_t> searching_{0};
    std::atomic<std::size_t> sleeping_{0};
    std::atomic<bool> stopping_{false};
    std::mutex sleepMutex_;
    std::condition_variable wake_;
    const std::size_t count_;
    std::once_flag start_;
    std::atomic<bool> started_{false};
    std::vector<std::thread> threads_;  // written once, under start_
};

}  // namespace cartavo::util
