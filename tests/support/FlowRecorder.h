#pragma once

#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "util/concurrent/Flow.h"
#include "util/concurrent/Subscription.h"

namespace cartavo::testing {

/// Collects a stream for as long as it lives, remembering every value and how the stream ended.
/// Pair it with util::VirtualTime (made before the recorder): after runUntilIdle or advanceBy the
/// values the stream produced meanwhile are all here.
template <class T>
class FlowRecorder {
public:
    explicit FlowRecorder(const util::Flow<T>& flow)
        : subscription_(flow.subscribe(
            [this](const T& value) {
                std::lock_guard lock(mutex_);
                values_.push_back(value);
            },
            [this](std::exception_ptr failure) {
                std::lock_guard lock(mutex_);
                failure_ = std::move(failure);
            })) {}
    FlowRecorder(const FlowRecorder&) = delete;
    FlowRecorder& operator=(const FlowRecorder&) = delete;

    [[nodiscard]] std::vector<T> values() const {
        std::lock_guard lock(mutex_);
        return values_;
    }
    /// The latest value; fails when there is none yet.
    [[nodiscard]] T last() const {
        std::lock_guard lock(mutex_);
        if (values_.empty()) throw std::logic_error("the stream has emitted nothing yet");
        return values_.back();
    }
    [[nodiscard]] std::size_t size() const {
        std::lock_guard lock(mutex_);
        return values_.size();
    }
    [[nodiscard]] std::exception_ptr failure() const {
        std::lock_guard lock(mutex_);
        return failure_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<T> values_;
    std::exception_ptr failure_;
    // Last: it ends, and no callback runs, before the values go.
    util::Subscription subscription_;
};

}  // namespace cartavo::testing
