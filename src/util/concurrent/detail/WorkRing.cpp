#include "util/concurrent/detail/WorkRing.h"

namespace cartavo::util::detail {

WorkRing::WorkRing(std::size_t capacity) : cells_(new Cell[capacity]), mask_(capacity - 1) {
    for (std::size_t i = 0; i < capacity; ++i) {
        cells_[i].sequence.store(i, std::memory_order_relaxed);
    }
}

bool WorkRing::tryPush(TrackedWork& work) noexcept {
    std::size_t at = pushAt_.load(std::memory_order_relaxed);
    while (true) {
        Cell& cell = cells_[at & mask_];
        const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
        const auto lag = static_cast<std::intptr_t>(sequence) - static_cast<std::intptr_t>(at);
        if (lag == 0) {
            if (pushAt_.compare_exchange_weak(at, at + 1, std::memory_order_relaxed)) {
                cell.work = std::move(work);
                cell.sequence.store(at + 1, std::memory_order_release);
                return true;
            }
        } else if (lag < 0) {
            return false;  // full: the cell still holds the job of one lap ago
        } else {
            at = pushAt_.load(std::memory_order_relaxed);
        }
    }
}

bool WorkRing::tryPop(TrackedWork& into) noexcept {
    std::size_t at = popAt_.load(std::memory_order_relaxed);
    while (true) {
        Cell& cell = cells_[at & mask_];
        const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
        const auto lag = static_cast<std::intptr_t>(sequence) - static_cast<std::intptr_t>(at + 1);
        if (lag == 0) {
            if (popAt_.compare_exchange_weak(at, at + 1, std::memory_order_relaxed)) {
                into = std::move(cell.work);
                cell.sequence.store(at + mask_ + 1, std::memory_order_release);
                return true;
            }
        } else if (lag < 0) {
            return false;  // empty: the cell waits for the push of this position
        } else {
            at = popAt_.load(std::memory_order_relaxed);
        }
    }
}

}  // namespace cartavo::util::detail
