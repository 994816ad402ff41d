#pragma once

#include <stop_token>

#include "util/concurrent/CurrentTask.h"

namespace cartavo::util {

namespace detail {

/// A stop callback that passes a stop request on to another source.
struct ForwardStop {
    std::stop_source target;
    void operator()() noexcept { target.request_stop(); }
};

}  // namespace detail

/// A stop source of its own that also stops when `parent` stops: the token of a piece of work
/// that can be cancelled alone (a time limit, a superseded value) and still follows its caller.
/// Safe from any thread; not movable, since the parent's callback points into it.
class LinkedStopSource {
public:
    explicit LinkedStopSource(const std::stop_token& parent = currentStopToken())
        : link_(parent, detail::ForwardStop{source_}) {}

    [[nodiscard]] std::stop_token token() const noexcept { return source_.get_token(); }
    void requestStop() noexcept { source_.request_stop(); }
    [[nodiscard]] bool stopRequested() const noexcept { return source_.stop_requested(); }
    /// A handle to the same stop state, for a stop requested after this object is gone.
    [[nodiscard]] std::stop_source source() const noexcept { return source_; }

private:
    std::stop_source source_;
    std::stop_callback<detail::ForwardStop> link_;
};

}  // namespace cartavo::util
