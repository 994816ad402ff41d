#include "util/concurrent/ManualMainDispatcher.h"

namespace cartavo::util {

ManualMainDispatcher::ManualMainDispatcher() : mainThread_(std::this_thread::get_id()) {}

void ManualMainDispatcher::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    posted_.notify_all();
}

bool ManualMainDispatcher::isMainThread() const {
    return std::this_thread::get_id() == mainThread_;
}

std::size_t ManualMainDispatcher::drain() {
    std::size_t ran = 0;
    while (true) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return ran;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
        ++ran;
    }
}

void ManualMainDispatcher::runUntil(const std::function<bool()>& done) {
    while (true) {
        drain();
        if (done()) return;
        std::unique_lock lock(mutex_);
        posted_.wait(lock, [&] { return !queue_.empty(); });
    }
}

std::size_t ManualMainDispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace cartavo::util
