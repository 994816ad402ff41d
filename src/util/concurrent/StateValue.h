#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "util/concurrent/Condition.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TimeSource.h"
#include "util/concurrent/detail/Cursor.h"

namespace cartavo::util {

/// An observable value that always has one. Setting an equal value changes nothing and notifies
/// no one; each change bumps the value's version and wakes its observers.
///
/// Thread contract: every member may be called from any thread. The functions handed to update
/// and waitFor run with the value's lock held: keep them short and leave this value alone in
/// them. Streams and subscriptions keep the value's state alive, so they may outlive the object.
template <class T>
requires std::equality_comparable<T> && std::copy_constructible<T>
class StateValue {
public:
    explicit StateValue(T initial) : state_(std::make_shared<State>(std::move(initial))) {}
    StateValue(const StateValue&) = delete;
    StateValue& operator=(const StateValue&) = delete;

    [[nodiscard]] T value() const {
        std::lock_guard lock(state_->mutex);
        return state_->value;
    }

    /// Replaces the value; returns false, and notifies no one, when it equals the current one.
    bool set(T next) {
        bool changed = false;
        {
            std::lock_guard lock(state_->mutex);
            changed = state_->replace(std::move(next));
        }
        if (changed) state_->readers.wakeAll();
        return changed;
    }

    /// Replaces the value only while it still equals `expected`; returns whether it did.
    bool compareAndSet(const T& expected, T next) {
        bool changed = false;
        {
            std::lock_guard lock(state_->mutex);
            if (!(state_->value == expected)) return false;
            changed = state_->replace(std::move(next));
        }
        if (changed) state_->readers.wakeAll();
        return true;
    }

    /// Replaces the value by `change(current)`, atomically; returns the new value.
    template <class F>
    T update(F&& change) {
        bool changed = false;
        std::optional<T> result;
        {
            std::lock_guard lock(state_->mutex);
            changed = state_->replace(std::invoke(change, std::as_const(state_->value)));
            result.emplace(state_->value);
        }
        if (changed) state_->readers.wakeAll();
        return std::move(*result);
    }

    /// A stream of the value: the current value at collection, then each change. Conflated: a
    /// slow collector sees the latest value, never two equal values in a row. Read through a
    /// cursor, so a subscription to it (or to a map, filter or combine of it) holds no thread
    /// while the value stays as it is.
    [[nodiscard]] Flow<T> flow() const {
        return detail::FlowAccess::fromCursor<T>(
            [state = state_](const std::shared_ptr<detail::Waker>& waker) {
                return std::make_unique<Reader>(state, waker);
            });
    }

    /// flow().subscribe(...): see Flow::subscribe for the threads the callbacks run on and for
    /// what happens to a failure without `onError`.
    [[nodiscard]] Subscription subscribe(
        std::function<void(const T&)> onValue,
        std::function<void(std::exception_ptr)> onError = {}) const {
        return flow().subscribe(std::move(onValue), std::move(onError));
    }
    [[nodiscard]] Subscription subscribe(
        Dispatcher& deliverOn, std::function<void(const T&)> onValue,
        std::function<void(std::exception_ptr)> onError = {}) const {
        return flow().subscribe(deliverOn, std::move(onValue), std::move(onError));
    }

    /// Blocks until `predicate(value)` holds and returns that value. Throws Cancelled.
    template <class P>
    T waitFor(P predicate) const {
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] { return predicate(std::as_const(state_->value)); });
        return state_->value;
    }

    /// The same, giving up after `limit` on `time` with no value. Throws Cancelled.
    template <class P>
    std::optional<T> waitFor(P predicate, const TimeSource& time,
                             std::chrono::nanoseconds limit) const {
        std::unique_lock lock(state_->mutex);
        if (!state_->changed.wait(
                lock, [&] { return predicate(std::as_const(state_->value)); },
                Deadline::after(time, limit))) {
            return std::nullopt;
        }
        return state_->value;
    }

private:
    struct State;

    // One collection of flow(): the value when it is first read, then each change.
    class Reader final : public detail::Cursor<T> {
    public:
        Reader(std::shared_ptr<State> state, std::shared_ptr<detail::Waker> waker)
            : state_(std::move(state)), entry_(state_->readers.add(std::move(waker))) {}
        ~Reader() override { state_->readers.remove(entry_); }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        std::optional<T> poll() override {
            std::lock_guard lock(state_->mutex);
            if (last_ && state_->version == seen_) return std::nullopt;
            seen_ = state_->version;
            if (last_ && *last_ == state_->value) return std::nullopt;
            last_ = state_->value;
            return last_;
        }
        [[nodiscard]] bool ended() const override { return false; }

    private:
        const std::shared_ptr<State> state_;
        const detail::WakerList::Entry entry_;
        std::optional<T> last_;
        uint64_t seen_ = 0;
    };

    struct State {
        explicit State(T initial) : value(std::move(initial)) {}
        // With `mutex` held.
        bool replace(T next) {
            if (value == next) return false;
            value = std::move(next);
            ++version;
            changed.notifyAll();
            return true;
        }
        std::mutex mutex;
        Condition changed;
        T value;
        uint64_t version = 0;
        // Woken after each change, outside `mutex`.
        detail::WakerList readers;
    };

    std::shared_ptr<State> state_;
};

}  // namespace cartavo::util
