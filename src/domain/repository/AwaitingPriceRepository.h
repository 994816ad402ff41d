#pragma once

#include <cstdint>
#include <set>

#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The scans that still wait for a price, kept in the settings store so they survive restarts.
/// The plain calls return at once and may be made from any thread; each changes the set
/// atomically, so two at once never lose one another's change (tasks of the pricing loop and of
/// screens call them concurrently). The stream yields the current set at once and again after
/// every change.
class AwaitingPriceRepository {
public:
    virtual ~AwaitingPriceRepository() = default;

    virtual void add(int64_t scanId) = 0;
    [[nodiscard]] virtual util::Flow<std::set<int64_t>> observe() = 0;
    virtual void remove(const std::set<int64_t>& scanIds) = 0;
};

}  // namespace cartavo::domain
