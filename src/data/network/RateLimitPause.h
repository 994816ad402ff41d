#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/network/HttpResponse.h"
#include "util/concurrent/StateValue.h"
#include "util/time/Clock.h"
#include "util/time/Instant.h"

namespace cartavo::data {

/// The pause after a service refused requests with HTTP 429: while it runs, no request goes to
/// that service. Pauses climb a ladder while refusals keep coming, unless the service announced
/// its wait; a success after an expired pause starts the ladder again.
///
/// Threads: every member may be called from any thread at once. The state changes only by
/// compare-and-set, so of refusals racing while idle exactly one starts the pause and the others
/// find it running. Nothing blocks, nothing throws after construction.
class RateLimitPause {
public:
    struct State {
        /// A pause runs while the clock's now is earlier than this.
        util::Instant until = util::Instant::DISTANT_PAST;
        /// Refusals since the last reset; the next step of the ladder.
        int32_t refusals = 0;

        bool operator==(const State&) const = default;
    };

    /// 5, 15, 30 and 60 minutes; the last step repeats.
    static const std::vector<std::chrono::milliseconds> STANDARD_LADDER;
    /// An announced wait is raised to this and lowered to MAX_ANNOUNCED_WAIT.
    static constexpr std::chrono::seconds MIN_ANNOUNCED_WAIT{5};
    static constexpr std::chrono::hours MAX_ANNOUNCED_WAIT{6};

    /// Throws std::invalid_argument when `ladder` is empty.
    explicit RateLimitPause(const util::Clock& clock,
                            std::vector<std::chrono::milliseconds> ladder = STANDARD_LADDER);

    [[nodiscard]] const util::StateValue<State>& state() const noexcept { return state_; }

    /// The end of the pause minus now: positive while a pause runs.
    [[nodiscard]] std::chrono::nanoseconds remaining() const;

    /// Records a refusal with the wait the service announced, if any, and returns the remaining
    /// pause. A refusal during a running pause changes nothing.
    std::chrono::nanoseconds refused(std::optional<std::chrono::nanoseconds> announced);

    /// Records a success: resets an expired pause, leaves a running one alone.
    void succeeded();

private:
    const util::Clock& clock_;
    std::vector<std::chrono::milliseconds> ladder_;
    util::StateValue<State> state_{State{}};
};

/// "State(until=..., refusals=2)".
[[nodiscard]] std::string toString(const RateLimitPause::State& state);

/// The wait a service announces in its "Retry-After" header: the trimmed value read as a decimal
/// number of seconds (fractions kept). None when the header is missing or is not such a number
/// (the HTTP date form included), or when it is negative, NaN or infinite. A wait longer than
/// MAX_RETRY_AFTER is taken as that, so that no server value can overflow a duration.
[[nodiscard]] std::optional<std::chrono::nanoseconds> retryAfter(const HttpResponse& response);
inline constexpr std::chrono::hours MAX_RETRY_AFTER{24 * 7};

/// A wait written as a decimal number of seconds ("12", "1.5", "+3"), read as retryAfter reads
/// its header (the text is not trimmed): none for anything else, negative, NaN or infinite
/// numbers; at most MAX_RETRY_AFTER.
[[nodiscard]] std::optional<std::chrono::nanoseconds> waitSeconds(std::string_view text);

/// A wait as a short text: "1 s" up to 89 s, whole minutes rounded up ("2 min") below 90
/// minutes, whole hours to the nearest, halves up ("7 h"), beyond. Zero and negative waits give
/// "1 s". The same in every language.
[[nodiscard]] std::string formatWait(std::chrono::nanoseconds wait);

}  // namespace cartavo::data
