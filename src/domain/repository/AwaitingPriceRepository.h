#pragma once

#include <cstdint>
#include <set>

#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The scans that still wait for a price, kept in the settings store so they survive restarts.
///
/// The plain calls return at once, may be made from any thread and do not fail on ordinary input
/// (a failure of the store itself is a std::exception). Each changes the set atomically, so two
/// at once never lose one another's change (tasks of the pricing loop and of screens call them
/// concurrently); adding an identifier already there or removing ones that are not changes
/// nothing. The identifiers are not checked against the stored scans.
///
/// The stream yields the current set at once and again after changes. It may merge changes that
/// come quickly: {x} -> {} -> {y} can reach a collector as {x}, {y}, so no one may rely on seeing
/// every state, only on receiving the latest. It may repeat an unchanged set.
class AwaitingPriceRepository {
public:
    virtual ~AwaitingPriceRepository() = default;

    virtual void add(int64_t scanId) = 0;
    [[nodiscard]] virtual util::Flow<std::set<int64_t>> observe() = 0;
    virtual void remove(const std::set<int64_t>& scanIds) = 0;
};

}  // namespace cartavo::domain
