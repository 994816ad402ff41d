#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Condition.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/LinkedStopSource.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::util {

template <class T>
class Flow;

/// What a stream's producer emits into. emit() hands the value to the collector on the calling
/// thread and returns once the collector has taken it; it throws Cancelled when the current task
/// is cancelled, which is how a producer learns that its collector stopped.
template <class T>
class Emitter {
public:
    explicit Emitter(const std::function<void(const T&)>& sink) noexcept : sink_(&sink) {}
    void emit(const T& value) const {
        checkCancelled();
        (*sink_)(value);
    }

private:
    const std::function<void(const T&)>* sink_;
};

namespace detail {

template <class T>
void collectLatest(const Flow<T>& source, const std::function<void(const T&)>& run);

/// The one value waiting for a posted delivery: a newer value replaces it.
template <class T>
class Mailbox {
public:
    /// Leaves `value` for the delivery; true when no delivery waits yet and one must be posted.
    bool put(const T& value) {
        std::lock_guard lock(mutex_);
        const bool empty = !latest_.has_value();
        latest_.emplace(value);
        return empty;
    }
    std::optional<T> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(latest_, std::nullopt);
    }

private:
    std::mutex mutex_;
    std::optional<T> latest_;
};

}  // namespace detail

/// A cold stream of values. Nothing happens until it is collected; each collection runs the
/// producer afresh, on the collecting thread, and the producer emits as it likes: a stream of
/// stored data emits the current value at once and again after every change, until its collector
/// stops. A producer blocks between values in the kit's waits, so collecting blocks the thread.
///
/// Ending: a producer that returns ends the stream; a producer that throws a std::exception ends
/// it with that failure, which reaches the collector (collect rethrows it, a subscription hands it
/// to onError). Cancelling the collecting task ends collection with Cancelled. A Cancelled that
/// a producer, an operator's source or a subscriber's callback throws though nothing stopped its
/// collection is not the collector's: the stream ends with the failure CancelledElsewhere.
///
/// Thread contract: a Flow is an immutable recipe, cheap to copy and safe to share; separate
/// collections may run at once on different threads, so producers and operator functions keep
/// their state inside one collection. Operators run their functions on the collecting thread.
/// combine and the latest-wins operators collect their sources in jobs on Dispatchers::io(),
/// which end before the collection does.
template <class T>
class Flow {
public:
    using value_type = T;
    using Producer = std::function<void(const Emitter<T>&)>;

    explicit Flow(Producer producer)
        : producer_(std::make_shared<const Producer>(std::move(producer))) {}

    /// Runs the producer on this thread and calls `onValue` with each value, until the stream
    /// ends. Rethrows the stream's failure; throws Cancelled when the current task is cancelled.
    void collect(const std::function<void(const T&)>& onValue) const {
        checkCancelled();
        (*producer_)(Emitter<T>(onValue));
    }

    /// The first value; the producer is then stopped. Fails with std::runtime_error when the
    /// stream ends without a value.
    [[nodiscard]] T first() const {
        const std::stop_token outer = currentStopToken();
        LinkedStopSource inner(outer);
        std::optional<T> found;
        {
            StopTokenScope bind(inner.token());
            try {
                collect([&](const T& value) {
                    found.emplace(value);
                    inner.requestStop();
                    throw Cancelled();
                });
            } catch (const Cancelled&) {
                if (found) {
                    if (outer.stop_requested()) throw;
                } else {
                    passCancellation(outer);
                }
            }
        }
        if (!found) throw std::runtime_error("the stream ended without a value");
        return std::move(*found);
    }

    template <class F>
    [[nodiscard]] auto map(F transform) const {
        using R = std::decay_t<std::invoke_result_t<const F&, const T&>>;
        return Flow<R>([source = *this, transform = std::move(transform)](const Emitter<R>& out) {
            source.collect([&](const T& value) { out.emit(transform(value)); });
        });
    }

    template <class P>
    [[nodiscard]] Flow filter(P predicate) const {
        return Flow([source = *this, predicate = std::move(predicate)](const Emitter<T>& out) {
            source.collect([&](const T& value) {
                if (predicate(value)) out.emit(value);
            });
        });
    }

    /// Leaves out each value equal to the one before it.
    [[nodiscard]] Flow distinctUntilChanged() const {
        return Flow([source = *this](const Emitter<T>& out) {
            std::optional<T> last;
            source.collect([&](const T& value) {
                if (last && *last == value) return;
                last = value;
                out.emit(value);
            });
        });
    }

    /// Latest wins: for each value, `transform(value, out)` runs (and may emit into `out`, block,
    /// run for long); a new value cancels the run of the previous one (its blocking points throw
    /// Cancelled, and what it started in scopes of its own is cancelled with it) and starts anew
    /// once that run has ended. Values that arrive while a run is ending are conflated to the
    /// latest. The stream ends when the source has ended and the last run has ended; a failure of
    /// the source or of a run ends it with that failure.
    template <class R, class F>
    [[nodiscard]] Flow<R> transformLatest(F transform) const {
        return Flow<R>([source = *this, transform = std::move(transform)](const Emitter<R>& out) {
            detail::collectLatest<T>(source, [&](const T& value) { transform(value, out); });
        });
    }

    /// Latest wins, switching to the stream that `select(value)` gives for each value.
    template <class F>
    [[nodiscard]] auto flatMapLatest(F select) const {
        using R = typename std::decay_t<std::invoke_result_t<const F&, const T&>>::value_type;
        return transformLatest<R>(
            [select = std::move(select)](const T& value, const Emitter<R>& out) {
                select(value).collect([&](const R& inner) { out.emit(inner); });
            });
    }

    /// Collects with latest wins: each value cancels the `run` of the value before.
    void collectLatest(const std::function<void(const T&)>& run) const {
        detail::collectLatest<T>(*this, run);
    }

    /// Starts collecting in a job of its own on Dispatchers::io() and returns at once. `onValue`
    /// runs on that job's thread, one value after the other; a failure of the stream, or one that
    /// `onValue` throws, ends the subscription and goes to `onError` on the same thread (without
    /// one, it is logged). Callbacks must not throw from onError, and must not wait for the thread
    /// that ends the subscription.
    [[nodiscard]] Subscription subscribe(
        std::function<void(const T&)> onValue,
        std::function<void(std::exception_ptr)> onError = {}) const {
        return startSubscription(nullptr, std::move(onValue), std::move(onError));
    }

    /// The same, with the callbacks posted to `deliverOn` (the main dispatcher of a view model);
    /// `deliverOn` must outlive the subscription. Conflated: at most one delivery waits in the
    /// dispatcher at a time, and it hands over the latest value when it runs, so a busy UI thread
    /// gets the newest value, not a backlog. A failure of onValue there ends the subscription and
    /// goes to onError on that thread (without one, it is logged). Destroy the handle on that
    /// dispatcher's thread or anywhere else: once it is gone, nothing more is delivered.
    [[nodiscard]] Subscription subscribe(
        Dispatcher& deliverOn, std::function<void(const T&)> onValue,
        std::function<void(std::exception_ptr)> onError = {}) const {
        return startSubscription(&deliverOn, std::move(onValue), std::move(onError));
    }

private:
    Subscription startSubscription(Dispatcher* deliverOn, std::function<void(const T&)> onValue,
                                   std::function<void(std::exception_ptr)> onError) const {
        auto core = std::make_shared<detail::SubscriptionCore>(deliverOn, std::move(onError));
        auto sink = std::make_shared<const std::function<void(const T&)>>(std::move(onValue));
        auto mailbox = std::make_shared<detail::Mailbox<T>>();
        core->start(Dispatchers::io(),
                    [flow = *this, sink, mailbox](detail::SubscriptionCore& running) {
                        flow.collect([&](const T& value) {
                            if (running.postsDeliveries()) {
                                if (!mailbox->put(value))
                                    return;  // the delivery waiting takes this one
                                running.post([sink, mailbox] {
                                    if (auto latest = mailbox->take()) (*sink)(*latest);
                                });
                            } else {
                                auto deliver = [&] {
                                    try {
                                        (*sink)(value);
                                    } catch (const Cancelled&) {
                                        passCancellation();  // the end, or a failure
                                    }
                                };
                                running.deliverHere(deliver);
                            }
                        });
                    });
        return Subscription(std::move(core));
    }

    std::shared_ptr<const Producer> producer_;
};

namespace detail {

template <class T>
void collectLatest(const Flow<T>& source, const std::function<void(const T&)>& run) {
    struct Shared {
        std::mutex mutex;
        Condition changed;
        std::optional<T> next;
        bool ended = false;
        std::exception_ptr failure;
        LinkedStopSource* running = nullptr;
    } shared;
    // Clears `running` before the source it points to goes.
    struct Running {
        Shared& shared;
        ~Running() {
            std::lock_guard lock(shared.mutex);
            shared.running = nullptr;
        }
    };

    const auto fail = [&shared](std::exception_ptr failure) {
        std::lock_guard lock(shared.mutex);
        shared.failure = std::move(failure);
        if (shared.running) shared.running->requestStop();
        shared.changed.notifyAll();
    };

    const std::stop_token outer = currentStopToken();
    auto upstream = TaskScope::structured(Dispatchers::io());
    upstream.launch([&] {
        try {
            source.collect([&](const T& value) {
                std::lock_guard lock(shared.mutex);
                shared.next = value;
                if (shared.running) shared.running->requestStop();
                shared.changed.notifyAll();
            });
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
        {
            LinkedStopSource current(outer);
            shared.running = &current;
            Running clear{shared};
            lock.unlock();
            try {
                StopTokenScope bind(current.token());
                run(value);
            } catch (const Cancelled&) {
                // Superseded by a newer value: go on with it. Otherwise pass it on as the rule
                // says: the collector's own cancellation, or a failure.
                if (!current.stopRequested() || outer.stop_requested()) passCancellation(outer);
            }
        }
        lock.lock();
    }
}

}  // namespace detail

}  // namespace cartavo::util
