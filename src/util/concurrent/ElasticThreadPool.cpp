#include "util/concurrent/ElasticThreadPool.h"

#include <algorithm>
#include <vector>

namespace cartavo::util {

ElasticThreadPool::ElasticThreadPool(std::size_t maxThreads, std::chrono::milliseconds keepAlive)
    : maxThreads_(std::max<std::size_t>(maxThreads, 1)),
      keepAlive_(keepAlive),
      activity_(maxThreads_) {}

ElasticThreadPool::~ElasticThreadPool() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    available_.notify_all();
    std::list<Worker> workers = std::move(workers_);
    lock.unlock();
    for (auto& worker : workers) worker.thread.join();
}

void ElasticThreadPool::post(std::function<void()> work) {
    std::unique_lock lock(mutex_);
    joinExited(lock);
    detail::TrackedWork& tracked = queue_.emplace_back(std::move(work));
    if (tracked.counted()) activity_.queued();
    // Idle threads and threads on their way cover the queue; otherwise one more thread.
    if (idle_ + starting_ >= queue_.size()) {
        available_.notify_one();
    } else if (alive_ < maxThreads_) {
        ++alive_;
        ++starting_;
        Worker& worker = workers_.emplace_back();
        worker.thread = std::thread([this, &worker] { serve(worker); });
    }
}

std::size_t ElasticThreadPool::threadCount() const {
    std::lock_guard lock(mutex_);
    return alive_;
}

std::size_t ElasticThreadPool::busyThreadCount() const {
    return running_.load(std::memory_order_acquire);
}

void ElasticThreadPool::serve(Worker& self) {
    std::unique_lock lock(mutex_);
    --starting_;
    while (true) {
        while (!queue_.empty()) {
            detail::TrackedWork work = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            work.run(activity_, &running_);
            lock.lock();
        }
        if (stopping_) break;
        ++idle_;
        const bool woken =
            available_.wait_for(lock, keepAlive_, [&] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (!woken) break;
    }
    --alive_;
    self.exited = true;
}

void ElasticThreadPool::joinExited(std::unique_lock<std::mutex>& lock) {
    std::vector<std::thread> exited;
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->exited) {
            exited.push_back(std::move(it->thread));
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    if (exited.empty()) return;
    lock.unlock();
    for (auto& thread : exited) thread.join();
    lock.lock();
}

}  // namespace cartavo::util
