#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/detail/Activity.h"

namespace cartavo::util {

/// A fixed number of threads taking posted work in posting order: the background dispatcher for
/// CPU-bound work (one thread per core). Work that blocks for long (network, waiting loops,
/// stream producers) belongs on an ElasticThreadPool, since every blocked job holds a thread.
///
/// The destructor runs what is still queued, then joins the threads.
class ThreadPool final : public Dispatcher {
public:
    explicit ThreadPool(std::size_t threads);
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void post(std::function<void()> work) override;
    [[nodiscard]] std::size_t threadCount() const noexcept { return threads_.size(); }

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable available_;
    std::deque<detail::TrackedWork> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace cartavo::util
