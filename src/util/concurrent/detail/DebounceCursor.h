#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "util/concurrent/TimeSource.h"
#include "util/concurrent/detail/Cursor.h"

namespace cartavo::util::detail {

/// The cursor of Flow::debounce: holds the latest value until its quiet time has passed, with a
/// timer on the time source that wakes the collection then (the timer only wakes: the value is
/// handed on by the next poll, on the collecting side).
template <class T, class Quiet>
class DebounceCursor final : public Cursor<T> {
public:
    DebounceCursor(std::unique_ptr<Cursor<T>> source, const TimeSource& time, Quiet quietFor,
                   std::shared_ptr<Waker> waker)
        : source_(std::move(source)),
          time_(time),
          quietFor_(std::move(quietFor)),
          waker_(std::move(waker)) {}

    std::optional<T> poll() override {
        while (auto value = source_->poll()) {
            due_ = Deadline::after(time_, quietFor_(*value)).at();
            pending_ = std::move(value);
        }
        if (!pending_) return std::nullopt;
        if (time_.monotonicNow() >= due_ || source_->ended()) {
            timer_.cancel();
            timerAt_.reset();
            return std::exchange(pending_, std::nullopt);
        }
        if (timerAt_ != due_) {
            timer_ = time_.schedule(due_, [waker = waker_] { waker->wake(); });
            timerAt_ = due_;
        }
        return std::nullopt;
    }
    [[nodiscard]] bool ended() const override { return !pending_ && source_->ended(); }

private:
    std::unique_ptr<Cursor<T>> source_;
    const TimeSource& time_;
    Quiet quietFor_;
    const std::shared_ptr<Waker> waker_;
    std::optional<T> pending_;
    TimeSource::Duration due_{};
    std::optional<TimeSource::Duration> timerAt_;
    TimerHandle timer_;  // last: cancelled before what it wakes goes
};

}  // namespace cartavo::util::detail
