#pragma once

#include <chrono>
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
#include "util/concurrent/TimeSource.h"
#include "util/concurrent/detail/Cursor.h"
#include "util/concurrent/detail/DebounceCursor.h"

namespace cartavo::util {

template <class T>
class Flow;

/// What a stream's producer emits into. emit() hands the value to the collector on the calling
/// thread and returns once the collector has taken it (a producer that combine or debounce reads
/// runs in a job of its own, and its emit returns once the value before has been taken); it
/// throws Cancelled when the current task is cancelled, which is how a producer learns that its
/// collector stopped.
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

struct FlowAccess;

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

/// A cold stream of values. Nothing happens until it is collected; each collection starts the
/// stream afresh: a stream of stored data gives the current value at once and again after every
/// change, until its collector stops.
///
/// Two kinds, with the same operators. A stream with a blocking producer (the constructor) runs
/// it on the collecting thread, blocking between values in the kit's waits. A stream read through
/// a cursor (StateValue::flow(), of(), and map, filter, distinctUntilChanged or debounce of one,
/// combine of such streams, a shared stream) is pulled when its source changes: collecting it
/// still blocks the collecting thread, but a subscription to it holds no thread while idle, which
/// is what a change stream with dozens of subscribers needs. combine and debounce read their
/// sources through cursors, running each blocking producer in a job of its own; the latest-wins
/// operators give blocking streams.
///
/// Ending: a producer that returns ends the stream; a producer that throws a std::exception ends
/// it with that failure, which reaches the collector (collect rethrows it, a subscription hands it
/// to onError). Cancelling the collecting task ends collection with Cancelled. A Cancelled that
/// a producer, an operator's source or a subscriber's callback throws though nothing stopped its
/// collection is not the collector's: the stream ends with the failure CancelledElsewhere.
///
/// Thread contract: a Flow is an immutable recipe, cheap to copy and safe to share; separate
/// collections may run at once on different threads, so producers and operator functions keep
/// their state inside one collection. Operators run their functions on the collecting thread (for
/// a subscription, its job's); the jobs an operator starts on Dispatchers::io() end before its
/// collection does.
template <class T>
class Flow {
public:
    using value_type = T;
    using Producer = std::function<void(const Emitter<T>&)>;

    explicit Flow(Producer producer)
        : producer_(std::make_shared<const Producer>(std::move(producer))) {}

    /// `value`, then the end.
    [[nodiscard]] static Flow of(T value) {
        return Flow(std::make_shared<const detail::OpenCursor<T>>(
            [value = std::move(value)](const std::shared_ptr<detail::Waker>&) {
                return std::make_unique<detail::OneValueCursor<T>>(value);
            }));
    }

    /// Collects the stream on this thread and calls `onValue` with each value, until the stream
    /// ends. Rethrows the stream's failure; throws Cancelled when the current task is cancelled.
    void collect(const std::function<void(const T&)>& onValue) const {
        checkCancelled();
        if (open_) {
            detail::collectCursor<T>(*open_, onValue);
        } else {
            (*producer_)(Emitter<T>(onValue));
        }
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
        if (open_) {
            // Each collection gets a step of its own, which holds its own copy of the function.
            return stepped<R>([transform = std::move(transform)] {
                return [transform](const T& value) {
                    return std::optional<R>(transform(value));
                };
            });
        }
        return Flow<R>([source = *this, transform = std::move(transform)](const Emitter<R>& out) {
            source.collect([&](const T& value) { out.emit(transform(value)); });
        });
    }

    template <class P>
    [[nodiscard]] Flow filter(P predicate) const {
        if (open_) {
            return stepped<T>([predicate = std::move(predicate)] {
                return [predicate](const T& value) {
                    return predicate(value) ? std::optional<T>(value) : std::nullopt;
                };
            });
        }
        return Flow([source = *this, predicate = std::move(predicate)](const Emitter<T>& out) {
            source.collect([&](const T& value) {
                if (predicate(value)) out.emit(value);
            });
        });
    }

    /// Leaves out each value equal to the one before it.
    [[nodiscard]] Flow distinctUntilChanged() const {
        if (open_) {
            return stepped<T>([] {
                return [last = std::optional<T>()](const T& value) mutable -> std::optional<T> {
                    if (last && *last == value) return std::nullopt;
                    last = value;
                    return value;
                };
            });
        }
        return Flow([source = *this](const Emitter<T>& out) {
            std::optional<T> last;
            source.collect([&](const T& value) {
                if (last && *last == value) return;
                last = value;
                out.emit(value);
            });
        });
    }

    /// A quiet-time filter: a value is passed on once it has stood unchanged for its quiet time,
    /// `quietFor(value)` measured on `time` from its arrival; a newer value arriving meanwhile
    /// replaces it and waits its own quiet time. A zero quiet time passes a value at once. When
    /// the source ends, a value still waiting is passed on at once. Holds no thread while it
    /// waits; `time` must outlive the collections.
    template <class Quiet>
    requires std::is_invocable_r_v<std::chrono::nanoseconds, const Quiet&, const T&>
    [[nodiscard]] Flow debounce(const TimeSource& time, Quiet quietFor) const {
        return Flow(std::make_shared<const detail::OpenCursor<T>>(
            [source = *this, &time,
             quietFor = std::move(quietFor)](const std::shared_ptr<detail::Waker>& waker) {
                return std::make_unique<detail::DebounceCursor<T, Quiet>>(source.open(waker), time,
                                                                          quietFor, waker);
            }));
    }
    /// The same with one quiet time for every value.
    [[nodiscard]] Flow debounce(const TimeSource& time, std::chrono::nanoseconds quiet) const {
        return debounce(time, [quiet](const T&) { return quiet; });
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

    /// Starts collecting on Dispatchers::io() and returns at once: a stream with a blocking
    /// producer in a job of its own for the whole subscription; a stream read through a cursor in
    /// a short job after each change, holding no thread in between. `onValue` runs on that job's
    /// thread, one value after the other; a failure of the stream, or one that `onValue` throws,
    /// ends the subscription and goes to `onError` on the same thread (without one, it is
    /// logged). Callbacks must not throw from onError, and must not wait for the thread that ends
    /// the subscription.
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
    explicit Flow(std::shared_ptr<const detail::OpenCursor<T>> open) : open_(std::move(open)) {}

    /// A cursor over this stream: its own, or a job running the producer.
    [[nodiscard]] std::unique_ptr<detail::Cursor<T>> open(
        const std::shared_ptr<detail::Waker>& waker) const {
        if (open_) return (*open_)(waker);
        return std::make_unique<detail::BridgeCursor<T>>(producer_, waker);
    }

    /// A cursor stream passing each value through a fresh `makeStep()` per collection.
    template <class R, class MakeStep>
    [[nodiscard]] Flow<R> stepped(MakeStep makeStep) const {
        return Flow<R>(std::make_shared<const detail::OpenCursor<R>>(
            [source = *this, makeStep = std::move(makeStep)](
                const std::shared_ptr<detail::Waker>& waker) -> std::unique_ptr<detail::Cursor<R>> {
                auto step = makeStep();
                return std::make_unique<detail::StepCursor<T, R, decltype(step)>>(
                    source.open(waker), std::move(step));
            }));
    }

    static void deliver(detail::SubscriptionCore& running,
                        const std::shared_ptr<const std::function<void(const T&)>>& sink,
                        const std::shared_ptr<detail::Mailbox<T>>& mailbox, const T& value) {
        if (running.postsDeliveries()) {
            if (!mailbox->put(value)) return;  // the delivery waiting takes this one
            running.post([sink, mailbox] {
                if (auto latest = mailbox->take()) (*sink)(*latest);
            });
            return;
        }
        auto here = [&] {
            try {
                (*sink)(value);
            } catch (const Cancelled&) {
                passCancellation();  // the subscription's end, or a failure
            }
        };
        running.deliverHere(here);
    }

    Subscription startSubscription(Dispatcher* deliverOn, std::function<void(const T&)> onValue,
                                   std::function<void(std::exception_ptr)> onError) const {
        auto core = std::make_shared<detail::SubscriptionCore>(deliverOn, std::move(onError));
        auto sink = std::make_shared<const std::function<void(const T&)>>(std::move(onValue));
        auto mailbox = std::make_shared<detail::Mailbox<T>>();
        if (open_) {
            // Opened before the first pump, so that no change after this call is missed.
            std::shared_ptr<detail::Cursor<T>> cursor = (*open_)(core);
            core->startPump(Dispatchers::io(),
                            [cursor, sink, mailbox](detail::SubscriptionCore& running) {
                                while (auto value = cursor->poll()) {
                                    checkCancelled();
                                    deliver(running, sink, mailbox, *value);
                                }
                                return !cursor->ended();
                            });
        } else {
            core->start(Dispatchers::io(), [flow = *this, sink,
                                            mailbox](detail::SubscriptionCore& running) {
                flow.collect([&](const T& value) { deliver(running, sink, mailbox, value); });
            });
        }
        return Subscription(std::move(core));
    }

    // One of the two: a blocking producer, or how to open a cursor.
    std::shared_ptr<const Producer> producer_;
    std::shared_ptr<const detail::OpenCursor<T>> open_;

    template <class>
    friend class Flow;
    friend struct detail::FlowAccess;
};

namespace detail {

/// For the kit's own sources and operators (StateValue, combine, shared streams): making a
/// cursor stream, and opening a cursor over any stream.
struct FlowAccess {
    template <class T>
    [[nodiscard]] static Flow<T> fromCursor(OpenCursor<T> open) {
        return Flow<T>(std::make_shared<const OpenCursor<T>>(std::move(open)));
    }
    template <class T>
    [[nodiscard]] static std::unique_ptr<Cursor<T>> open(const Flow<T>& flow,
                                                         const std::shared_ptr<Waker>& waker) {
        return flow.open(waker);
    }
};

}  // namespace detail
}  // namespace cartavo::util

#include "util/concurrent/detail/CollectLatest.h"
