#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace cartavo::util::testing {

/// Runs `work` on a thread of its own and waits up to `limit` for it to end, rethrowing how it
/// failed. Work still running then is deadlocked, and nothing it holds can be cleaned up: the
/// test records the failure and the process exits, instead of hanging until CTest gives up.
inline void expectEndsWithin(const char* what, std::function<void()> work,
                             std::chrono::seconds limit = std::chrono::seconds(30)) {
    auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
    std::future<void> ended = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (ended.wait_for(limit) == std::future_status::timeout) {
        ADD_FAILURE() << "deadlock: " << what << " did not end within " << limit.count() << " s";
        std::_Exit(EXIT_FAILURE);
    }
    ended.get();
}

}  // namespace cartavo::util::testing
