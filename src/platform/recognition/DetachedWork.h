#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "util/concurrent/Condition.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::platform {

/// Runs work that cannot be interrupted (a platform reader inside a foreign library) on a
/// worker, while the caller waits for it as a cancellable task would. When the caller gives up,
/// the work runs to its end on its worker and its result is dropped: it owns everything it uses
/// (the callable's captures and the result's slot), so nothing the caller frees is touched.
///
/// Thread contract: run may be called from any thread but the UI thread, any number of times at
/// once. Destroying the DetachedWork waits until every work it started has ended, so that the
/// owner's resources outlive them; it must not be destroyed from inside one of them.
class DetachedWork {
public:
    explicit DetachedWork(util::Dispatcher& on) : on_(on) {}
    ~DetachedWork() {
        std::unique_lock lock(tracker_->mutex);
        tracker_->idle.wait(lock, [this] { return tracker_->running == 0; });
    }
    DetachedWork(const DetachedWork&) = delete;
    DetachedWork& operator=(const DetachedWork&) = delete;

    /// Runs `work` on the dispatcher and blocks until it gives its result, or `fallback` when it
    /// fails with a std::exception (it is not cancellable, so Cancelled cannot come out of it).
    /// Throws util::Cancelled, without starting the work, when the calling task is cancelled on
    /// entry, and at once when it is cancelled while waiting; the work then goes on alone.
    template <class Work, class R = std::invoke_result_t<Work&>>
    R run(Work work, R fallback) {
        util::checkCancelled();
        auto slot = std::make_shared<Slot<R>>();
        {
            const std::lock_guard lock(tracker_->mutex);
            ++tracker_->running;
        }
        try {
            post(slot, std::move(work), std::move(fallback));
        } catch (const std::exception&) {
            const std::lock_guard lock(tracker_->mutex);
            if (--tracker_->running == 0) tracker_->idle.notify_all();
            throw;
        }
        std::unique_lock lock(slot->mutex);
        slot->done.wait(lock, [&] { return slot->value.has_value(); });
        return std::move(*slot->value);
    }

private:
    template <class R>
    struct Slot {
        std::mutex mutex;
        util::Condition done;
        std::optional<R> value;
    };
    struct Tracker {
        std::mutex mutex;
        std::condition_variable idle;
        int running = 0;
    };

    template <class R, class Work>
    void post(const std::shared_ptr<Slot<R>>& slot, Work work, R fallback) {
        on_.post([slot, tracker = tracker_, fallback = std::move(fallback),
                  held = std::optional<Work>(std::move(work))]() mutable {
            std::optional<R> result;
            try {
                result.emplace((*held)());
            } catch (const std::exception&) {
                result.emplace(std::move(fallback));
            }
            held.reset();  // what the work holds goes before its end is announced
            {
                const std::lock_guard lock(slot->mutex);
                slot->value = std::move(result);
                slot->done.notifyAll();
            }
            const std::lock_guard lock(tracker->mutex);
            if (--tracker->running == 0) tracker->idle.notify_all();
        });
    }

    util::Dispatcher& on_;
    std::shared_ptr<Tracker> tracker_ = std::make_shared<Tracker>();
};

}  // namespace cartavo::platform
