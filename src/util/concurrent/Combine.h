#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "util/concurrent/Flow.h"
#include "util/concurrent/detail/Cursor.h"

namespace cartavo::util {

namespace detail {

// Reads the sources in turn, one value at a time, and gives a combination after each value once
// every source has given one.
template <class R, class F, class... Ts>
class CombineCursor final : public Cursor<R> {
public:
    CombineCursor(const F& combiner, std::unique_ptr<Cursor<Ts>>... sources)
        : combiner_(combiner), sources_(std::move(sources)...) {}

    std::optional<R> poll() override {
        constexpr std::size_t COUNT = sizeof...(Ts);
        // Round the sources from the one after the last that gave a value, until a whole round
        // gives nothing.
        for (std::size_t quiet = 0, at = next_; quiet < COUNT; at = (at + 1) % COUNT) {
            if (!take(at, std::index_sequence_for<Ts...>{})) {
                ++quiet;
                continue;
            }
            quiet = 0;
            next_ = (at + 1) % COUNT;
            if (std::apply([](const auto&... each) { return (each.has_value() && ...); },
                           latest_)) {
                return std::apply([&](const auto&... each) { return combiner_(*each...); },
                                  latest_);
            }
        }
        return std::nullopt;
    }
    [[nodiscard]] bool ended() const override {
        return std::apply([](const auto&... each) { return (each->ended() && ...); }, sources_);
    }

private:
    template <std::size_t... I>
    bool take(std::size_t index, std::index_sequence<I...>) {
        bool took = false;
        ((index == I ? (took = takeFrom<I>()) : false), ...);
        return took;
    }
    template <std::size_t I>
    bool takeFrom() {
        auto value = std::get<I>(sources_)->poll();
        if (!value) return false;
        std::get<I>(latest_) = std::move(value);
        return true;
    }

    F combiner_;
    std::tuple<std::unique_ptr<Cursor<Ts>>...> sources_;
    std::tuple<std::optional<Ts>...> latest_;
    std::size_t next_ = 0;
};

template <class R, class F, class... Ts>
Flow<R> combineFlows(F combiner, const Flow<Ts>&... flows) {
    return FlowAccess::fromCursor<R>(
        [combiner = std::move(combiner), flows = std::make_tuple(flows...)](
            const std::shared_ptr<Waker>& waker) -> std::unique_ptr<Cursor<R>> {
            return std::apply(
                [&](const auto&... each) {
                    return std::make_unique<CombineCursor<R, F, Ts...>>(
                        combiner, FlowAccess::open(each, waker)...);
                },
                flows);
        });
}

}  // namespace detail

/// Combines the latest values of 2 to 4 streams: the combined stream emits `combiner(a, b, ...)`
/// once every source has emitted, and again for every new value of any source, from the latest
/// value of each. Each value a source hands on gives one emission (a source read through a
/// cursor hands on its latest value, so a slow collector sees the latest combination); a
/// blocking source runs in a job of its own on Dispatchers::io() and waits in emit until the
/// combiner has taken its previous value. A combination of cursor streams holds no thread while
/// idle. The combined stream ends when all the sources have ended, and the first failure of one
/// ends it with that failure and stops the others. `combiner` runs on the collecting thread.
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
