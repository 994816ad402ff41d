#include "util/concurrent/ThreadPool.h"

#include <algorithm>

namespace cartavo::util {

ThreadPool::ThreadPool(std::size_t threads) {
    threads_.reserve(std::max<std::size_t>(threads, 1));
    for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
        threads_.emplace_back([this] { serve(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    available_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void ThreadPool::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(work));
    }
    available_.notify_one();
}

void ThreadPool::serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        available_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        detail::TrackedWork work = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        work.run();
        lock.lock();
    }
}

}  // namespace cartavo::util
