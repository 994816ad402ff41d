#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Condition.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/LinkedStopSource.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::util {

template <class T>
class Flow;

namespace detail {

template <class T>
void collectLatest(const Flow<T>& source, const std::function<void(const T&)>& run) {
    struct Shared {
        std::mutex mutex;
        Condition changed;
        std::optional<T> next;
        bool ended = false;
        std::exception_ptr failure;
        std::stop_source running{std::nostopstate};  // the run of the value before
    } shared;
    // The run is stopped outside the lock: its stop callbacks are not the lock's to run.
    const auto supersede = [&shared](const auto& change) {
        std::stop_source previous;
        {
            std::lock_guard lock(shared.mutex);
            change();
            previous = shared.running;
            shared.changed.notifyAll();
        }
        previous.request_stop();
    };
    const auto fail = [&](std::exception_ptr failure) {
        supersede([&] { shared.failure = std::move(failure); });
    };

    const std::stop_token outer = currentStopToken();
    auto upstream = TaskScope::structured(Dispatchers::io());
    upstream.launch([&] {
        try {
            source.collect([&](const T& value) { supersede([&] { shared.next = value; }); });
            std::lock_guard lock(shared.mutex);
            shared.ended = true;
            shared.changed.notifyAll();
        } catch (const std::exception&) {
            fail(std::current_exception());
        } catch (const Cancelled&) {
            // Stopped with the collection: its own end. Otherwise cancelled elsewhere: a failure.
            if (isCancelled()) throw;
            fail(std::make_exception_ptr(CancelledElsewhere()));
        }
    });

    std::unique_lock lock(shared.mutex);
    while (true) {
        shared.changed.wait(lock, [&] { return shared.next || shared.ended || shared.failure; });
        if (shared.failure) std::rethrow_exception(shared.failure);
        if (!shared.next) return;
        const T value = std::move(*shared.next);
        shared.next.reset();
        LinkedStopSource current(outer);
        shared.running = current.source();
        lock.unlock();
        try {
            StopTokenScope bind(current.token());
            run(value);
        } catch (const Cancelled&) {
            // Superseded by a newer value: go on with it. Otherwise pass it on as the rule says:
            // the collector's own cancellation, or a failure.
            if (!current.stopRequested() || outer.stop_requested()) passCancellation(outer);
        }
        lock.lock();
    }
}

}  // namespace detail
}  // namespace cartavo::util
