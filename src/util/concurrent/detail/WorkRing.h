#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "util/concurrent/detail/Activity.h"

namespace cartavo::util::detail {

/// A bounded queue for many producers and many consumers without a lock (Dmitry Vyukov's
/// design): each cell carries a sequence number that says whether it is free for the push of a
/// given position or full for its pop. A push fails when the ring is full, a pop when it is empty.
class WorkRing {
public:
    /// `capacity` must be a power of two.
    explicit WorkRing(std::size_t capacity);
    WorkRing(const WorkRing&) = delete;
    WorkRing& operator=(const WorkRing&) = delete;

    bool tryPush(TrackedWork& work) noexcept;
    bool tryPop(TrackedWork& into) noexcept;
    /// A hint: empty at some moment during the call.
    [[nodiscard]] bool seemsEmpty() const noexcept {
        return popAt_.load(std::memory_order_relaxed) >= pushAt_.load(std::memory_order_relaxed);
    }

private:
    struct Cell {
        std::atomic<std::size_t> sequence;
        TrackedWork work;
    };
    const std::unique_ptr<Cell[]> cells_;
    const std::size_t mask_;
    alignas(64) std::atomic<std::size_t> pushAt_{0};
    alignas(64) std::atomic<std::size_t> popAt_{0};
};

}  // namespace cartavo::util::detail
