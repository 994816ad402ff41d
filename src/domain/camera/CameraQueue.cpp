#include "domain/camera/CameraQueue.h"

#include <exception>
#include <string>

#include "util/AppLog.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::domain {

struct CameraQueue::Core {
    explicit Core(util::Dispatcher& p) : pool(p) {}
    util::Dispatcher& pool;
    std::mutex mutex;
    std::deque<std::function<void()>> waiting;
    bool draining = false;
};

CameraQueue::CameraQueue(util::Dispatcher& pool, const util::TimeSource& time)
    : pool_(pool), time_(time), core_(std::make_shared<Core>(pool)) {}

CameraQueue::~CameraQueue() {
    std::list<util::TimerHandle> timers;
    {
        std::lock_guard lock(timersMutex_);
        timers.swap(timers_);
    }
    timers.clear();  // cancels them and waits for any that fires now
}

CameraQueue& CameraQueue::process() {
    static CameraQueue queue(util::Dispatchers::io(), util::SystemTime::instance());
    return queue;
}

void CameraQueue::post(std::function<void()> work) {
    {
        std::lock_guard lock(core_->mutex);
        core_->waiting.push_back(std::move(work));
        if (core_->draining) return;
        core_->draining = true;
    }
    pool_.post([core = core_] { drain(core); });
}

// One job runs the waiting items in order until none is left, so two items never overlap.
void CameraQueue::drain(const std::shared_ptr<Core>& core) {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(core->mutex);
            if (core->waiting.empty()) {
                core->draining = false;
                return;
            }
            work = std::move(core->waiting.front());
            core->waiting.pop_front();
        }
        try {
            work();
        } catch (const std::exception& error) {
            util::AppLog::log("Viewfinder",
                              [&] { return std::string("camera work failed: ") + error.what(); });
        }
    }
}

void CameraQueue::postAfter(std::chrono::nanoseconds delay, std::function<void()> work) {
    std::lock_guard lock(timersMutex_);
    // Spent handles stay until the queue ends: a handful per camera interruption.
    timers_.push_back(
        time_.schedule(time_.monotonicNow() + delay,
                       [this, work = std::move(work)]() mutable { post(std::move(work)); }));
}

}  // namespace cartavo::domain
