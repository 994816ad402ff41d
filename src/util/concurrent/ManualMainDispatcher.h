#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "util/concurrent/Dispatcher.h"

namespace cartavo::util {

/// A main dispatcher for tests: posted work waits in a queue until the test runs it on its own
/// thread with drain() or runUntil(). The thread that makes it is the main thread. Posted work
/// does not count as busy for VirtualTime: running it is the test's move.
class ManualMainDispatcher final : public MainDispatcher {
public:
    ManualMainDispatcher();
    ManualMainDispatcher(const ManualMainDispatcher&) = delete;
    ManualMainDispatcher& operator=(const ManualMainDispatcher&) = delete;

    void post(std::function<void()> work) override;
    [[nodiscard]] bool isMainThread() const override;

    /// Runs the queued work in posting order, including work posted meanwhile, until the queue is
    /// empty; returns how many jobs ran. Call it on the main thread.
    std::size_t drain();
    /// Drains, and waits (without a limit) for more posts until `done()` holds after a drain.
    void runUntil(const std::function<bool()>& done);
    [[nodiscard]] std::size_t pending() const;

private:
    const std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace cartavo::util
