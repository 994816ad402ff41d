#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "util/concurrent/Condition.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::util {

namespace detail {

template <class... Ts>
class CombineState {
public:
    // Runs in a job: hands each value of `source` to the combiner, one at a time.
    template <std::size_t I, class T>
    void collect(const Flow<T>& source) {
        try {
            source.collect([&](const T& value) {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return !std::get<I>(incoming_).has_value(); });
                std::get<I>(incoming_).emplace(value);
                arrivals_.push_back(I);
                changed_.notifyAll();
            });
            std::lock_guard lock(mutex_);
            ++ended_;
            changed_.notifyAll();
        } catch (const std::exception&) {
            fail(std::current_exception());
        } catch (const Cancelled&) {
            // Stopped by the combined stream: its own end. Otherwise the source was cancelled
            // elsewhere, and the combined stream fails instead of waiting for it forever.
            if (isCancelled()) throw;
            fail(std::make_exception_ptr(CancelledElsewhere()));
        }
    }

    // On the collecting thread: the latest values after the next arrival, or none at the end.
    // Rethrows a source's failure.
    const std::tuple<std::optional<Ts>...>* next() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(
                lock, [&] { return !arrivals_.empty() || failure_ || ended_ == sizeof...(Ts); });
            if (failure_) std::rethrow_exception(failure_);
            if (arrivals_.empty()) return nullptr;
            take(arrivals_.front(), std::index_sequence_for<Ts...>{});
            arrivals_.pop_front();
            changed_.notifyAll();
            if (std::apply([](const auto&... each) { return (each.has_value() && ...); },
                           latest_)) {
                return &latest_;
            }
        }
    }

private:
    void fail(std::exception_ptr failure) {
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::move(failure);
        changed_.notifyAll();
    }

    template <std::size_t... I>
    void take(std::size_t index, std::index_sequence<I...>) {
        ((index == I ? (std::get<I>(latest_) = std::move(std::get<I>(incoming_)),
                        std::get<I>(incoming_).reset(), 0)
                     : 0),
         ...);
    }

    std::mutex mutex_;
    Condition changed_;
    std::tuple<std::optional<Ts>...> incoming_;
    std::deque<std::size_t> arrivals_;
    std::size_t ended_ = 0;
    std::exception_ptr failure_;
    // Written and read by the collecting thread only.
    std::tuple<std::optional<Ts>...> latest_;
};

template <class R, class F, class... Ts>
Flow<R> combineFlows(F combiner, const Flow<Ts>&... flows) {
    return Flow<R>([combiner = std::move(combiner),
                    flows = std::make_tuple(flows...)](const Emitter<R>& out) {
        CombineState<Ts...> state;
        auto sources = TaskScope::structured(Dispatchers::io());
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (sources.launch([&] { state.template collect<I>(std::get<I>(flows)); }), ...);
        }
        (std::index_sequence_for<Ts...>{});
        while (const auto* latest = state.next()) {
            out.emit(std::apply([&](const auto&... each) { return combiner(*each...); }, *latest));
        }
    });
}

}  // namespace detail

/// Combines the latest values of 2 to 4 streams: the combined stream emits `combiner(a, b, ...)`
/// once every source has emitted, and again for every new value of any source, from the latest
/// value of each. Each source value gives one emission, in the order the values arrive (a source
/// waits in emit until the combiner has taken its previous value). The sources are collected in
/// jobs on Dispatchers::io(); the combined stream ends when all of them have ended, and the first
/// failure of one ends it with that failure and cancels the others.
template <class A, class B, class F>
[[nodiscard]] auto combine(const Flow<A>& a, const Flow<B>& b, F combiner) {
    using R = std::decay_t<std::invoke_result_t<const F&, const A&, const B&>>;
    return detail::combineFlows<R>(std::move(combiner), a, b);
}

template <class A, class B, class C, class F>
[[nodiscard]] auto combine(const Flow<A>& a, const Flow<B>& b, const Flow<C>& c, F combiner) {
    using R = std::decay_t<std::invoke_result_t<const F&, const A&, const B&, const C&>>;
    return detail::combineFlows<R>(std::move(combiner), a, b, c);
}

template <class A, class B, class C, class D, class F>
[[nodiscard]] auto combine(const Flow<A>& a, const Flow<B>& b, const Flow<C>& c, const Flow<D>& d,
                           F combiner) {
    using R = std::decay_t<std::invoke_result_t<const F&, const A&, const B&, const C&, const D&>>;
    return detail::combineFlows<R>(std::move(combiner), a, b, c, d);
}

}  // namespace cartavo::util
