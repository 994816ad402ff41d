#pragma once

#include <exception>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Condition.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::util {

template <class T>
class Emitter;

namespace detail {

/// Told that a cursor opened with it may have something new. Thread contract: wake() is called
/// from any thread (a setter's, a timer's, a producer's), is short, never blocks for long and
/// never throws; it runs only kit code.
class Waker {
public:
    virtual ~Waker() = default;
    virtual void wake() noexcept = 0;
};

/// One collection of a stream that is read without a thread of its own: whoever collects calls
/// poll() once at the start and again after each wake of the waker the cursor was opened with,
/// until it gives nothing. Thread contract: one thread at a time polls (the collecting thread, or
/// a subscription's pump job on Dispatchers::io()), with the collection's stop token as the
/// current one; operator functions and queries run inside poll() there. Destroying the cursor
/// ends the collection and unregisters its waker: once the destructor returns, nothing of the
/// collection runs.
template <class T>
class Cursor {
public:
    virtual ~Cursor() = default;
    /// The next value, or nothing when none is ready now. Throws the stream's failure.
    virtual std::optional<T> poll() = 0;
    /// Once poll() gave nothing: whether the stream has ended, so that nothing more will come.
    [[nodiscard]] virtual bool ended() const = 0;
};

template <class T>
using OpenCursor = std::function<std::unique_ptr<Cursor<T>>(const std::shared_ptr<Waker>&)>;

/// The wakers of the cursors reading one source. Thread contract: every member from any thread;
/// wakeAll() wakes under the list's lock, which is why wakers must be short.
class WakerList {
public:
    using Entry = std::list<std::shared_ptr<Waker>>::iterator;

    Entry add(std::shared_ptr<Waker> waker) {
        std::lock_guard lock(mutex_);
        wakers_.push_back(std::move(waker));
        return std::prev(wakers_.end());
    }
    void remove(Entry entry) noexcept {
        std::lock_guard lock(mutex_);
        wakers_.erase(entry);
    }
    void wakeAll() noexcept {
        std::lock_guard lock(mutex_);
        for (const auto& waker : wakers_) waker->wake();
    }

private:
    std::mutex mutex_;
    std::list<std::shared_ptr<Waker>> wakers_;
};

/// The waker of a collection on the calling thread: the thread waits in wait() (at rest, and
/// cancellable) until a wake.
class BlockingWaker final : public Waker {
public:
    void wake() noexcept override {
        std::lock_guard lock(mutex_);
        woken_ = true;
        changed_.notifyAll();
    }
    /// Blocks until woken since the last wait. Throws Cancelled.
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return woken_; });
        woken_ = false;
    }

private:
    std::mutex mutex_;
    Condition changed_;
    bool woken_ = false;
};

/// Collects a cursor stream on the calling thread: each value to `onValue` until the stream
/// ends; the thread waits at rest between values. Rethrows the stream's failure; throws
/// Cancelled when the current task is cancelled.
template <class T>
void collectCursor(const OpenCursor<T>& open, const std::function<void(const T&)>& onValue) {
    const auto waker = std::make_shared<BlockingWaker>();
    const std::unique_ptr<Cursor<T>> cursor = open(waker);
    while (true) {
        while (auto value = cursor->poll()) {
            checkCancelled();
            onValue(*value);
        }
        if (cursor->ended()) return;
        waker->wait();
    }
}

/// A cursor over a stream with a blocking producer: the producer runs in a job of its own on
/// Dispatchers::io() and hands over one value at a time (its emit waits until poll() took the
/// value before), so no value is lost. The producer's failure comes after its values; a
/// Cancelled it throws that its own stop did not cause is the failure CancelledElsewhere.
template <class T>
class BridgeCursor final : public Cursor<T> {
public:
    using Producer = std::function<void(const Emitter<T>&)>;

    BridgeCursor(std::shared_ptr<const Producer> producer, std::shared_ptr<Waker> waker)
        : shared_(std::make_shared<Shared>(std::move(waker))) {
        Dispatchers::io().post(
            [shared = shared_, producer = std::move(producer)] { run(*shared, *producer); });
    }
    ~BridgeCursor() override {
        shared_->stop.request_stop();
        std::unique_lock lock(shared_->mutex);
        shared_->changed.wait(
            lock, [&] { return shared_->finished; }, std::stop_token());
    }
    BridgeCursor(const BridgeCursor&) = delete;
    BridgeCursor& operator=(const BridgeCursor&) = delete;

    std::optional<T> poll() override {
        std::lock_guard lock(shared_->mutex);
        if (shared_->slot) {
            std::optional<T> value = std::exchange(shared_->slot, std::nullopt);
            shared_->changed.notifyAll();
            return value;
        }
        if (shared_->failure) std::rethrow_exception(shared_->failure);
        return std::nullopt;
    }
    [[nodiscard]] bool ended() const override {
        std::lock_guard lock(shared_->mutex);
        return shared_->finished && !shared_->slot && !shared_->failure;
    }

private:
    struct Shared {
        explicit Shared(std::shared_ptr<Waker> w) : waker(std::move(w)) {}
        const std::shared_ptr<Waker> waker;
        std::stop_source stop;
        std::mutex mutex;
        Condition changed;
        std::optional<T> slot;
        std::exception_ptr failure;
        bool finished = false;
    };

    static void run(Shared& shared, const Producer& producer) noexcept {
        std::exception_ptr failure;
        {
            StopTokenScope bind(shared.stop.get_token());
            const std::function<void(const T&)> sink = [&shared](const T& value) {
                std::unique_lock lock(shared.mutex);
                shared.changed.wait(lock, [&] { return !shared.slot.has_value(); });
                shared.slot.emplace(value);
                lock.unlock();
                shared.waker->wake();
            };
            try {
                if (!shared.stop.stop_requested()) producer(Emitter<T>(sink));
            } catch (const Cancelled&) {
                if (!shared.stop.stop_requested()) {
                    failure = std::make_exception_ptr(CancelledElsewhere());
                }
            } catch (const std::exception&) {
                failure = std::current_exception();
            }
        }
        {
            std::lock_guard lock(shared.mutex);
            shared.failure = std::move(failure);
            shared.finished = true;
            shared.changed.notifyAll();
        }
        shared.waker->wake();
    }

    std::shared_ptr<Shared> shared_;
};

/// A cursor that passes each value of another through `step`, which gives the value to hand on
/// or nothing to leave it out (map, filter, distinctUntilChanged).
template <class T, class R, class Step>
class StepCursor final : public Cursor<R> {
public:
    StepCursor(std::unique_ptr<Cursor<T>> source, Step step)
        : source_(std::move(source)), step_(std::move(step)) {}

    std::optional<R> poll() override {
        while (auto value = source_->poll()) {
            if (std::optional<R> out = step_(*value)) return out;
        }
        return std::nullopt;
    }
    [[nodiscard]] bool ended() const override { return source_->ended(); }

private:
    std::unique_ptr<Cursor<T>> source_;
    Step step_;
};

/// One value, then the end.
template <class T>
class OneValueCursor final : public Cursor<T> {
public:
    explicit OneValueCursor(T value) : value_(std::move(value)) {}
    std::optional<T> poll() override { return std::exchange(value_, std::nullopt); }
    [[nodiscard]] bool ended() const override { return !value_.has_value(); }

private:
    std::optional<T> value_;
};

}  // namespace detail
}  // namespace cartavo::util
