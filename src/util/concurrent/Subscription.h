#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "util/concurrent/Condition.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::util {

namespace detail {

/// One subscription's producer job and the gate its deliveries pass.
class SubscriptionCore : public std::enable_shared_from_this<SubscriptionCore> {
public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    SubscriptionCore(Dispatcher* deliverOn, ErrorHandler onError)
        : deliverOn_(deliverOn), onError_(std::move(onError)) {}

    /// Runs `collect(*this)` as a job on `runner`, with the subscription's stop token.
    void start(Dispatcher& runner, std::function<void(SubscriptionCore&)> collect);

    [[nodiscard]] bool postsDeliveries() const noexcept { return deliverOn_ != nullptr; }
    /// On the producer's thread, while the subscription lasts; a failure propagates.
    template <class Deliver>
    void deliverHere(Deliver& deliver) {
        Gate gate(*this);
        if (gate.open()) deliver();
    }
    /// Through the delivery dispatcher; a failure ends the subscription and goes to onError.
    void post(std::function<void()> deliver);

    /// Closes the gate, stops the producer and waits for it (unless called by the producer).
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

    void run(std::function<void(SubscriptionCore&)>& collect) noexcept;
    void reportFailure(std::exception_ptr failure) noexcept;

    Dispatcher* const deliverOn_;
    const ErrorHandler onError_;
    std::stop_source stop_;
    std::mutex gateMutex_;
    bool open_ = true;
    std::atomic<std::thread::id> delivering_{};
    std::atomic<std::thread::id> producer_{};
    mutable std::mutex mutex_;
    Condition changed_;
    bool finished_ = false;
};

}  // namespace detail

/// The RAII handle of a stream's subscription (Flow::subscribe): while it lives, the stream's
/// producer runs in a job of its own and the subscriber's callbacks receive its values; destroying
/// it (or cancel()) stops the producer and waits until it has ended, after which no callback runs.
/// Called from inside the subscription's own callback, it stops without waiting. Movable.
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
