#include "util/concurrent/Subscription.h"

#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"

namespace cartavo::util::detail {
namespace {

void logFailure(const std::exception_ptr& failure) {
    AppLog::log("Flow", [&] { return "a subscription failed: " + describeFailure(failure); });
}

}  // namespace

SubscriptionCore::Gate::Gate(SubscriptionCore& core) : core_(core), lock_(core.gateMutex_) {
    core_.delivering_.store(std::this_thread::get_id(), std::memory_order_release);
}

SubscriptionCore::Gate::~Gate() {
    core_.delivering_.store({}, std::memory_order_release);
}

void SubscriptionCore::start(Dispatcher& runner, std::function<void(SubscriptionCore&)> collect) {
    runner.post([self = shared_from_this(), collect = std::move(collect)]() mutable {
        self->run(collect);
    });
}

void SubscriptionCore::startPump(Dispatcher& runner, Pump pump) {
    {
        std::lock_guard lock(pumpMutex_);
        pump_ = std::move(pump);
        runner_ = &runner;
    }
    pumps_.store(true, std::memory_order_release);
    postPump();
}

void SubscriptionCore::wake() noexcept {
    std::uint8_t state = pumpState_.load(std::memory_order_acquire);
    while (true) {
        if (state == Idle) {
            if (pumpState_.compare_exchange_weak(state, Scheduled, std::memory_order_acq_rel)) {
                postPump();
                return;
            }
        } else if (state == Running) {
            if (pumpState_.compare_exchange_weak(state, Rerun, std::memory_order_acq_rel)) return;
        } else {
            return;  // a pump will run, and reads what this wake was about
        }
    }
}

void SubscriptionCore::postPump() noexcept {
    try {
        runner_->post([self = shared_from_this()] { self->runPump(); });
    } catch (const std::exception&) {
        // No job, so no thread to carry the stream on: the subscription fails.
        pumpState_.store(Running, std::memory_order_release);
        stop_.request_stop();
        reportFailure(std::current_exception());
        markFinished();
    }
}

void SubscriptionCore::runPump() noexcept {
    std::unique_lock lock(pumpMutex_);
    if (!pump_) return;  // ended meanwhile
    collecting_.store(std::this_thread::get_id(), std::memory_order_release);
    std::exception_ptr failure;
    bool more = true;
    {
        StopTokenScope bind(stop_.get_token());
        while (true) {
            pumpState_.store(Running, std::memory_order_release);
            try {
                more = !stop_.stop_requested() && pump_(*this);
            } catch (const Cancelled&) {
                // The subscription's end, or a cancellation that is not its own: a failure.
                if (!stop_.stop_requested()) {
                    failure = std::make_exception_ptr(CancelledElsewhere());
                }
                more = false;
            } catch (const std::exception&) {
                failure = std::current_exception();
                more = false;
            }
            if (!more) break;
            std::uint8_t running = Running;
            if (pumpState_.compare_exchange_strong(running, Idle, std::memory_order_acq_rel)) {
                break;
            }
            // Woken while pumping: read again.
        }
    }
    if (!more) pump_ = nullptr;  // the cursor goes before the subscription counts as ended
    collecting_.store({}, std::memory_order_release);
    lock.unlock();
    if (more) return;
    if (failure) reportFailure(std::move(failure));
    markFinished();
}

void SubscriptionCore::markFinished() noexcept {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notifyAll();
}

void SubscriptionCore::post(std::function<void()> deliver) {
    deliverOn_->post([self = shared_from_this(), deliver = std::move(deliver)] {
        Gate gate(*self);
        if (!gate.open()) return;
        std::exception_ptr failure;
        try {
            deliver();
        } catch (const std::exception&) {
            failure = std::current_exception();
        } catch (const Cancelled&) {
            // Nothing cancels the UI thread: a Cancelled here is not the callback's own.
            failure = std::make_exception_ptr(CancelledElsewhere());
        }
        if (!failure) return;
        // Still inside the gate, so that nothing runs after the handle has gone.
        self->open_ = false;
        self->stop_.request_stop();
        if (self->pumps_.load(std::memory_order_acquire)) self->wake();  // a pump tidies up
        if (self->onError_) {
            self->onError_(failure);
        } else {
            logFailure(failure);
        }
    });
}

void SubscriptionCore::run(std::function<void(SubscriptionCore&)>& collect) noexcept {
    collecting_.store(std::this_thread::get_id(), std::memory_order_release);
    std::exception_ptr failure;
    {
        StopTokenScope bind(stop_.get_token());
        try {
            if (!stop_.stop_requested()) collect(*this);
        } catch (const Cancelled&) {
            // The subscription's end, or a cancellation that is not its own: a failure.
            if (!stop_.stop_requested()) failure = std::make_exception_ptr(CancelledElsewhere());
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    }
    collect = nullptr;
    if (failure) reportFailure(std::move(failure));
    collecting_.store({}, std::memory_order_release);
    markFinished();
}

void SubscriptionCore::reportFailure(std::exception_ptr failure) noexcept {
    if (!onError_) {
        logFailure(failure);
        return;
    }
    if (deliverOn_) {
        // Moved, not copied: the reader on the other thread holds the last reference.
        deliverOn_->post([self = shared_from_this(), failure = std::move(failure)] {
            Gate gate(*self);
            if (gate.open()) self->onError_(failure);
        });
        return;
    }
    Gate gate(*this);
    if (gate.open()) onError_(failure);
}

void SubscriptionCore::end() noexcept {
    // Stop first: a delivery blocked in a wait of the kit holds the gate until it sees the stop.
    stop_.request_stop();
    const auto self = std::this_thread::get_id();
    if (delivering_.load(std::memory_order_acquire) == self) {
        open_ = false;  // inside a delivery: this thread holds the gate
    } else {
        std::lock_guard gate(gateMutex_);
        open_ = false;
    }
    if (collecting_.load(std::memory_order_acquire) == self) return;  // it ends when this returns
    if (pumps_.load(std::memory_order_acquire)) {
        {
            // Waits for a pump that runs; the next one finds nothing to do. The cursor, and
            // whatever it collects, goes now.
            std::lock_guard lock(pumpMutex_);
            pump_ = nullptr;
        }
        markFinished();
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(
        lock, [&] { return finished_; }, std::stop_token());
}

bool SubscriptionCore::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

}  // namespace cartavo::util::detail
