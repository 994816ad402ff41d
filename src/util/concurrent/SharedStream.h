#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TimeSource.h"
#include "util/concurrent/detail/Cursor.h"

namespace cartavo::util {

/// How long a shared stream keeps collecting after its last subscriber has left.
inline constexpr std::chrono::milliseconds SHARE_GRACE{5000};

/// A stream shared while subscribed, the state of a view model that derives from a stream: one
/// collection of `upstream` serves every subscriber. The first subscriber starts it; it goes on
/// until `grace` after the last subscriber has left (a subscriber that comes back within the
/// grace time finds it still running), then stops. The latest value is never dropped: it starts
/// as `initial`, each value of the upstream replaces it (equal values conflate), and every new
/// subscriber gets it at once, also while the upstream is stopped, before the upstream's next
/// value. A failure of the upstream is logged and ends that collection; the latest value stays,
/// and the upstream is collected again only after it has stopped (the grace time passed with no
/// subscriber) and a subscriber comes.
///
/// A member of the view model that shares it, declared before the view model's scope: when the
/// object goes, or when `stop` is stopped (the token of a scope that ends before its owner, such
/// as the application scope), the upstream stops for good, waiting for its collection to end,
/// and subscribers keep the latest value.
///
/// Thread contract: every member from any thread. flow() is a stream read through a cursor, so a
/// subscription to it holds no thread while idle; the upstream's own collection runs as
/// Flow::subscribe runs it. The grace timer only posts the stop to Dispatchers::io(). `time`
/// must outlive this object and its streams; streams may outlive it.
template <class T>
class SharedStream {
public:
    SharedStream(Flow<T> upstream, const TimeSource& time, T initial,
                 std::chrono::nanoseconds grace = SHARE_GRACE, const std::stop_token& stop = {})
        : core_(std::make_shared<Core>(std::move(upstream), time, std::move(initial), grace)) {
        if (stop.stop_possible()) stopLink_.emplace(stop, Close{core_.get()});
    }
    ~SharedStream() {
        stopLink_.reset();
        core_->close();
    }
    SharedStream(const SharedStream&) = delete;
    SharedStream& operator=(const SharedStream&) = delete;

    /// The latest value.
    [[nodiscard]] T value() const { return core_->latest.value(); }

    /// The latest value at once, then each new one. Collecting it makes a subscriber.
    [[nodiscard]] Flow<T> flow() const {
        return detail::FlowAccess::fromCursor<T>(
            [core = core_](const std::shared_ptr<detail::Waker>& waker) {
                return std::make_unique<Reader>(core, waker);
            });
    }

    /// Whether the upstream is being collected now (from its first subscriber until it stops).
    [[nodiscard]] bool isCollecting() const {
        std::lock_guard lock(core_->mutex);
        return core_->collecting;
    }

private:
    struct Core : std::enable_shared_from_this<Core> {
        Core(Flow<T> source, const TimeSource& t, T initial, std::chrono::nanoseconds g)
            : upstream(std::move(source)), time(t), grace(g), latest(std::move(initial)) {}
        ~Core() { close(); }
        Core(const Core&) = delete;
        Core& operator=(const Core&) = delete;

        void arrive() {
            std::lock_guard lock(mutex);
            ++subscribers;
            ++generation;  // a stop the grace timer posted before this is void
            graceTimer.cancel();
            if (collecting || closed) return;
            collecting = true;
            // The subscription ends, and waits for its callbacks, before this object goes.
            running = upstream.subscribe([this](const T& value) { latest.set(value); },
                                         [](const std::exception_ptr& failure) {
                                             AppLog::log("SharedStream", [&] {
                                                 return "the shared upstream failed: "
                                                        + describeFailure(failure);
                                             });
                                         });
        }

        void leave() {
            std::lock_guard lock(mutex);
            if (--subscribers > 0 || !collecting || closed) return;
            const uint64_t stopping = ++generation;
            // The stop waits for the upstream to end: not the timer thread's to run.
            graceTimer = time.schedule(Deadline::after(time, grace).at(),
                                       [core = this->weak_from_this(), stopping] {
                                           Dispatchers::io().post([core, stopping] {
                                               if (auto alive = core.lock())
                                                   alive->stopIfIdle(stopping);
                                           });
                                       });
        }

        void stopIfIdle(uint64_t stopping) {
            Subscription ended;
            {
                std::lock_guard lock(mutex);
                if (stopping != generation || subscribers > 0 || !collecting) return;
                collecting = false;
                ended = std::move(running);
            }
        }

        void close() noexcept {
            Subscription ended;
            TimerHandle timer;
            {
                std::lock_guard lock(mutex);
                closed = true;
                collecting = false;
                ++generation;
                ended = std::move(running);
                timer = std::move(graceTimer);
            }
        }

        const Flow<T> upstream;
        const TimeSource& time;
        const std::chrono::nanoseconds grace;
        StateValue<T> latest;
        mutable std::mutex mutex;
        std::size_t subscribers = 0;
        bool collecting = false;
        bool closed = false;
        uint64_t generation = 0;
        TimerHandle graceTimer;
        Subscription running;  // the upstream's collection; last, so it ends first
    };

    // One subscriber: reads the latest value while it counts as a subscriber.
    class Reader final : public detail::Cursor<T> {
    public:
        Reader(std::shared_ptr<Core> core, const std::shared_ptr<detail::Waker>& waker)
            : core_(std::move(core)),
              latest_(detail::FlowAccess::open(core_->latest.flow(), waker)) {
            core_->arrive();
        }
        ~Reader() override {
            latest_.reset();
            core_->leave();
        }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        std::optional<T> poll() override { return latest_->poll(); }
        [[nodiscard]] bool ended() const override { return false; }

    private:
        const std::shared_ptr<Core> core_;
        std::unique_ptr<detail::Cursor<T>> latest_;
    };

    struct Close {
        Core* core;
        void operator()() const noexcept { core->close(); }
    };

    std::shared_ptr<Core> core_;
    std::optional<std::stop_callback<Close>> stopLink_;
};

}  // namespace cartavo::util
