#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::domain {

/// The one serial queue on which every change to a capture session runs: configuring, starting
/// and stopping it, the zoom, the torch and every photo request. Work runs one item at a time in
/// the order it was posted, each in a job on the pool given (so it may block), and never on the
/// UI thread.
///
/// Threads: post and postAfter from any thread. Work must not throw (what it throws is logged and
/// dropped) and must not wait for later work of the same queue. A delayed item is posted when its
/// time has come; the queue's end cancels the delays still pending and waits for nothing else, so
/// the pool and the time source must outlive the jobs it started.
class CameraQueue final : public util::Dispatcher {
public:
    static constexpr const char* LABEL = "com.halvex.cartavo.camera";

    CameraQueue(util::Dispatcher& pool, const util::TimeSource& time);
    ~CameraQueue() override;
    CameraQueue(const CameraQueue&) = delete;
    CameraQueue& operator=(const CameraQueue&) = delete;

    /// The process's queue over the I/O pool and the system's time, made on first use.
    [[nodiscard]] static CameraQueue& process();

    void post(std::function<void()> work) override;
    /// Posts `work` once `delay` has passed on the queue's time source.
    void postAfter(std::chrono::nanoseconds delay, std::function<void()> work);

private:
    struct Core;
    static void drain(const std::shared_ptr<Core>& core);

    util::Dispatcher& pool_;
    const util::TimeSource& time_;
    std::shared_ptr<Core> core_;
    std::mutex timersMutex_;
    std::list<util::TimerHandle> timers_;
};

}  // namespace cartavo::domain
