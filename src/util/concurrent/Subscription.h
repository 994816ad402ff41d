#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "util/concurrent/Condition.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/detail/Cursor.h"

namespace cartavo::util {

namespace detail {

/// One subscription: how its stream is collected, and the gate its deliveries pass. A stream
/// with a blocking producer runs it in one job for the whole subscription (start); a stream read
/// through a cursor is pumped by short jobs, one after each wake, and holds no thread between
/// values (startPump).
class SubscriptionCore : public Waker, public std::enable_shared_from_this<SubscriptionCore> {
public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    /// Delivers what the cursor has ready; false once the stream has ended. Throws its failure.
    using Pump = std::function<bool(SubscriptionCore&)>;

    SubscriptionCore(Dispatcher* deliverOn, ErrorHandler onError)
        : deliverOn_(deliverOn), onError_(std::move(onError)) {}

    /// Runs `collect(*this)` as a job on `runner`, with the subscription's stop token.
    void start(Dispatcher& runner, std::function<void(SubscriptionCore&)> collect);
    /// Runs `pump` in a job on `runner` now and again after each wake(), one job at a time and
    /// with the subscription's stop token, until it returns false, fails or the subscription
    /// ends; then destroys it (and the cursor it holds) before the subscription counts as ended.
    void startPump(Dispatcher& runner, Pump pump);
    void wake() noexcept override;

    [[nodiscard]] bool postsDeliveries() const noexcept { return deliverOn_ != nullptr; }
    /// On the collecting thread, while the subscription lasts; a failure propagates.
    template <class Deliver>
    void deliverHere(Deliver& deliver) {
        Gate gate(*this);
        if (gate.open()) deliver();
    }
    /// Through the delivery dispatcher; a failure ends the subscription and goes to onError.
    void post(std::function<void()> deliver);

    /// Closes the gate, stops the collection and waits for it (unless called from inside it).
    void end() noexcept;
    [[nodiscard]] bool finished() const;

private:
    class Gate {
    public:
        explicit Gate(SubscriptionCore& core);
        ~Gate();
        Gate(const Gate&) = delete;
        Gate& operator=(const Gate&) = delete;
        [[nodiscard]] bool open() const noexcept { return core_.open_; }

    private:
        SubscriptionCore& core_;
        std::unique_lock<std::mutex> lock_;
    };
    enum PumpState : std::uint8_t { Idle, Scheduled, Running, Rerun };

    void run(std::function<void(SubscriptionCore&)>& collect) noexcept;
    void runPump() noexcept;
    void postPump() noexcept;
    void reportFailure(std::exception_ptr failure) noexcept;
    void markFinished() noexcept;

    Dispatcher* const deliverOn_;
    const ErrorHandler onError_;
    std::stop_source stop_;
    std::mutex gateMutex_;
    bool open_ = true;
    std::atomic<std::thread::id> delivering_{};
    // The thread collecting now: the producer's, or a pump's.
    std::atomic<std::thread::id> collecting_{};
    mutable std::mutex mutex_;
    Condition changed_;
    bool finished_ = false;
    // Pumped subscriptions only.
    std::atomic<bool> pumps_{false};
    std::atomic<std::uint8_t> pumpState_{Scheduled};  // the first pump is posted by startPump
    Dispatcher* runner_ = nullptr;
    std::mutex pumpMutex_;  // held by the pump that runs
    Pump pump_;             // guarded by pumpMutex_
};

}  // namespace detail

/// The RAII handle of a stream's subscription (Flow::subscribe): while it lives, the stream is
/// collected on Dispatchers::io() and the subscriber's callbacks receive its values; destroying
/// it (or cancel()) stops the collection and waits until it has ended, after which no callback
/// runs. Called from inside the subscription's own callback, it stops without waiting. Movable.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionCore> core) noexcept
        : core_(std::move(core)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            core_ = std::move(other.core_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() noexcept {
        if (core_) std::exchange(core_, nullptr)->end();
    }
    /// Subscribed, and the stream has neither ended nor failed.
    [[nodiscard]] bool isActive() const { return core_ && !core_->finished(); }

private:
    std::shared_ptr<detail::SubscriptionCore> core_;
};

}  // namespace cartavo::util
