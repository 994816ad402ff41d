#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace cartavo::util::detail {

/// The pending timers of one time source, ordered by deadline and then by the order they were
/// added. One thread at a time fires them (the system timer thread, or the thread advancing
/// virtual time); cancel() waits for a timer that is firing on another thread, so that once it
/// returns the callback is neither running nor going to run.
class TimerQueue {
public:
    using Duration = std::chrono::nanoseconds;
    using Key = std::pair<Duration, uint64_t>;

    struct Due {
        Key key;
        std::function<void()> fire;
    };

    Key add(Duration deadline, std::function<void()> fire);
    void cancel(Key key) noexcept;

    /// Takes the earliest timer due at `upTo` and marks it firing; `fired` ends that.
    std::optional<Due> takeDue(Duration upTo);
    void fired() noexcept;

    [[nodiscard]] std::optional<Duration> nextDeadline() const;
    [[nodiscard]] std::size_t size() const;

    /// Fires timers on the calling thread as the steady clock reaches them, forever.
    [[noreturn]] void runOnSteadyClock();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Key, std::function<void()>> timers_;
    uint64_t nextId_ = 1;
    std::optional<Key> firing_;
    std::thread::id firingThread_;
};

}  // namespace cartavo::util::detail
