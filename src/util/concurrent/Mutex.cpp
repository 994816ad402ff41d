#include "util/concurrent/Mutex.h"

#include <stdexcept>

namespace cartavo::util {

void Mutex::lock() {
    std::unique_lock lock(mutex_);
    if (locked_ && owner_ == std::this_thread::get_id()) {
        throw std::logic_error("Mutex is not reentrant: this thread holds it already");
    }
    released_.wait(lock, [&] { return !locked_; });
    locked_ = true;
    owner_ = std::this_thread::get_id();
}

bool Mutex::try_lock() {
    std::lock_guard lock(mutex_);
    if (locked_) return false;
    locked_ = true;
    owner_ = std::this_thread::get_id();
    return true;
}

void Mutex::unlock() {
    std::lock_guard lock(mutex_);
    if (!locked_) throw std::logic_error("Mutex unlocked while not locked");
    locked_ = false;
    owner_ = {};
    released_.notifyAll();
}

bool Mutex::isLocked() const {
    std::lock_guard lock(mutex_);
    return locked_;
}

}  // namespace cartavo::util
