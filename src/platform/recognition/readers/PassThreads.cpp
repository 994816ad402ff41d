/*
 * Workers take tasks off one locked queue in order and run them unlocked, until the pool is ending
 * and the queue is empty.
 */
#include "platform/recognition/readers/PassThreads.h"

#include <utility>

namespace cartavo::platform::readers {

PassThreads::PassThreads(std::size_t count) {
    threads_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
}

PassThreads::~PassThreads() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void PassThreads::serve() {
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return ending_ || !queue_.empty(); });
            // Tests the queue rather than ending_, so tasks still queued when the destructor
            // starts run before its joins return.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop();
        }
        task();
    }
}

}  // namespace cartavo::platform::readers
