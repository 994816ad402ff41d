#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/detail/Activity.h"

namespace cartavo::util {

/// A pool that starts a thread whenever posted work finds none idle, up to `maxThreads`, and lets
/// a thread end after `keepAlive` of idleness: the io dispatcher, for work that blocks (files,
/// network, waiting loops, stream producers). Every job posted gets a thread of its own at once
/// until `maxThreads` are busy; beyond that, jobs wait in posting order.
///
/// The destructor runs what is still queued, then joins the threads.
class ElasticThreadPool final : public Dispatcher {
public:
    explicit ElasticThreadPool(std::size_t maxThreads = 1024,
                               std::chrono::milliseconds keepAlive = std::chrono::seconds(60));
    ~ElasticThreadPool() override;
    ElasticThreadPool(const ElasticThreadPool&) = delete;
    ElasticThreadPool& operator=(const ElasticThreadPool&) = delete;

    void post(std::function<void()> work) override;
    /// Threads alive now, busy or idle.
    [[nodiscard]] std::size_t threadCount() const;
    /// Jobs running now, whether they work or wait: the threads the pool's work holds. A job
    /// counts until it returns, before VirtualTime sees it end.
    [[nodiscard]] std::size_t busyThreadCount() const;

private:
    struct Worker {
        std::thread thread;
        bool exited = false;
    };
    void serve(Worker& self);
    void joinExited(std::unique_lock<std::mutex>& lock);

    const std::size_t maxThreads_;
    const std::chrono::milliseconds keepAlive_;
    mutable std::mutex mutex_;
    std::condition_variable available_;
    std::deque<detail::TrackedWork> queue_;
    detail::PoolActivity activity_;
    std::list<Worker> workers_;
    std::size_t idle_ = 0;      // waiting for work
    std::size_t starting_ = 0;  // started, not yet looking for work
    std::size_t alive_ = 0;
    std::atomic<std::size_t> running_{0};  // jobs running, counted until they return
    bool stopping_ = false;
};

}  // namespace cartavo::util
