#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "util/concurrent/Delay.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::presentation {

/// The one way view models share a stream of stored data as state: the stream (the upstream) is
/// collected while someone observes the state, and for STOP_DELAY after the last observer left,
/// so that a screen that comes back soon finds it still running; then it is stopped. The last
/// value is kept for good: an observer that comes back later sees it at once and fresh values as
/// soon as the upstream runs again; the state never falls back to its initial value.
///
/// Threads: every member may be called from any thread. The upstream and the stop timer run as
/// jobs of the view model's scope, which must outlive this object's jobs (declare the scope after
/// it, as usual); observers are called on the dispatcher they subscribe with. A failing upstream
/// ends its run (its failure goes to the scope's handler) and the state keeps its last value; the
/// next first observer starts it again.
template <class T>
class WhileSubscribed {
    struct Core;

public:
    static constexpr std::chrono::milliseconds STOP_DELAY{5000};

    /// The handle of one observer; destroying it (or reset) leaves the state. Movable.
    class Observation {
    public:
        Observation() = default;
        Observation(Observation&&) noexcept = default;
        Observation& operator=(Observation&& other) noexcept {
            if (this != &other) {
                reset();
                subscription_ = std::move(other.subscription_);
                core_ = std::move(other.core_);
            }
            return *this;
        }
        Observation(const Observation&) = delete;
        Observation& operator=(const Observation&) = delete;
        ~Observation() { reset(); }

        void reset() noexcept {
            subscription_.cancel();
            if (auto core = std::exchange(core_, nullptr)) core->leave();
        }

    private:
        friend class WhileSubscribed;
        Observation(util::Subscription subscription, std::shared_ptr<Core> core)
            : subscription_(std::move(subscription)), core_(std::move(core)) {}

        util::Subscription subscription_;
        std::shared_ptr<Core> core_;
    };

    WhileSubscribed(util::TaskScope& scope, const util::TimeSource& time, util::Flow<T> upstream,
                    T initial)
        : core_(std::make_shared<Core>(scope, time, std::move(upstream), std::move(initial))) {}

    /// The last value the upstream gave, or the initial one.
    [[nodiscard]] T value() const { return core_->state.value(); }

    /// Calls `onValue` on `deliverOn` with the current value and then with every change, while
    /// the observation lasts; the first observer starts the upstream (or keeps it from stopping).
    [[nodiscard]] Observation observe(util::Dispatcher& deliverOn,
                                      std::function<void(const T&)> onValue) {
        core_->enter();
        return Observation(core_->state.subscribe(deliverOn, std::move(onValue)), core_);
    }

    /// Whether the upstream is being collected now (for tests and logs).
    [[nodiscard]] bool isCollecting() const { return core_->isCollecting(); }

private:
    struct Core : std::enable_shared_from_this<Core> {
        Core(util::TaskScope& scopeToUse, const util::TimeSource& timeToUse, util::Flow<T> source,
             T initial)
            : scope(scopeToUse),
              time(timeToUse),
              upstream(std::move(source)),
              state(std::move(initial)) {}

        void enter() {
            std::lock_guard lock(mutex);
            ++observers;
            stopping.cancel();
            if (collecting.isDone()) {
                collecting = scope.launch([this, keep = this->shared_from_this()] {
                    upstream.collect([&](const T& value) { state.set(value); });
                });
            }
        }

        void leave() {
            std::lock_guard lock(mutex);
            if (--observers > 0) return;
            stopping = scope.launch([this, keep = this->shared_from_this()] {
                util::delay(time, STOP_DELAY);
                std::lock_guard stopLock(mutex);
                if (observers == 0) collecting.cancel();
            });
        }

        bool isCollecting() const {
            std::lock_guard lock(mutex);
            return !collecting.isDone();
        }

        util::TaskScope& scope;
        const util::TimeSource& time;
        const util::Flow<T> upstream;
        util::StateValue<T> state;
        mutable std::mutex mutex;
        std::size_t observers = 0;
        util::Job collecting;
        util::Job stopping;
    };

    std::shared_ptr<Core> core_;
};

}  // namespace cartavo::presentation
