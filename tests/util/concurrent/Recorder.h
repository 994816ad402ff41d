#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "util/concurrent/Cancelled.h"

namespace cartavo::util::testing {

/// What tasks saw, in the order they saw it; safe from any thread.
template <class T>
class Recorder {
public:
    void add(T value) {
        std::lock_guard lock(mutex_);
        values_.push_back(std::move(value));
    }
    [[nodiscard]] std::vector<T> values() const {
        std::lock_guard lock(mutex_);
        return values_;
    }
    [[nodiscard]] std::size_t size() const {
        std::lock_guard lock(mutex_);
        return values_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<T> values_;
};

/// The message of a failure that a task or stream handed on.
inline std::string messageOf(const std::exception_ptr& failure) {
    return describeFailure(failure);
}

}  // namespace cartavo::util::testing
