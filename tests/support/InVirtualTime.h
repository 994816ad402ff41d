#pragma once

#include <chrono>
#include <utility>

#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::testing {

/// Runs `work` as a task on the I/O pool while `time` moves on by `span`, so that every wait it
/// makes on `time` passes without sleeping, and returns its result (or rethrows its failure).
/// Call from the test's thread; `time` must have been made before.
template <class Work>
auto inVirtualTime(util::VirtualTime& time, Work&& work,
                   std::chrono::nanoseconds span = std::chrono::minutes(10)) {
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    auto call = scope.async(std::forward<Work>(work));
    time.advanceBy(span);
    return call.await();
}

}  // namespace cartavo::testing
