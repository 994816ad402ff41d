#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cartavo::util {

/// A point on the UTC time line: whole seconds since 1970-01-01T00:00:00Z and the nanoseconds of
/// that second (0 to 999 999 999). Every operation saturates at MIN and MAX instead of
/// overflowing, and the range reaches far beyond std::chrono's, so DISTANT_PAST can stand for
/// "long ago" in stored data and comparisons.
class Instant {
public:
    /// The year -1 000 000 000 and +1 000 000 000, the ends of the range.
    static const Instant MIN;
    static const Instant MAX;
    /// -100001-12-31T23:59:59.999999999Z and +100000-01-01T00:00:00Z.
    static const Instant DISTANT_PAST;
    static const Instant DISTANT_FUTURE;

    constexpr Instant() = default;

    /// `nanoseconds` may lie outside one second; the result is normalised and clamped.
    static Instant fromEpochSeconds(int64_t seconds, int64_t nanoseconds = 0) noexcept;
    static Instant fromEpochMilliseconds(int64_t milliseconds) noexcept;

    [[nodiscard]] constexpr int64_t epochSeconds() const noexcept { return seconds_; }
    [[nodiscard]] constexpr int32_t nanosecondsOfSecond() const noexcept { return nanos_; }
    /// Milliseconds since 1970, rounded towards the past, clamped to the range of int64_t.
    [[nodiscard]] int64_t toEpochMilliseconds() const noexcept;

    template <class Rep, class Period>
    [[nodiscard]] Instant plus(std::chrono::duration<Rep, Period> d) const noexcept {
        // Split first so that no conversion to a finer unit can overflow.
        const auto whole = std::chrono::duration_cast<std::chrono::seconds>(d);
        const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(d - whole);
        return plusParts(static_cast<int64_t>(whole.count()), static_cast<int64_t>(rest.count()));
    }
    template <class Rep, class Period>
    [[nodiscard]] Instant minus(std::chrono::duration<Rep, Period> d) const noexcept {
        const auto whole = std::chrono::duration_cast<std::chrono::seconds>(d);
        const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(d - whole);
        return minusParts(static_cast<int64_t>(whole.count()), static_cast<int64_t>(rest.count()));
    }

    /// The time from `earlier` to this instant, clamped to the range of std::chrono::nanoseconds.
    [[nodiscard]] std::chrono::nanoseconds since(Instant earlier) const noexcept;
    /// The same in whole milliseconds (towards zero), clamped to the range of int64_t.
    [[nodiscard]] int64_t millisecondsSince(Instant earlier) const noexcept;

    /// ISO 8601 in UTC, such as "2025-03-06T23:30:00Z" or "2025-03-06T23:30:00.250Z".
    [[nodiscard]] std::string toString() const;
    /// Reads "YYYY-MM-DDTHH:MM[:SS[.fraction]]" followed by "Z" or an offset "+HH:MM".
    static std::optional<Instant> parse(std::string_view text);

    constexpr auto operator<=>(const Instant&) const = default;
    constexpr bool operator==(const Instant&) const = default;

private:
    constexpr Instant(int64_t seconds, int32_t nanos) : seconds_(seconds), nanos_(nanos) {}
    Instant plusParts(int64_t seconds, int64_t nanos) const noexcept;
    Instant minusParts(int64_t seconds, int64_t nanos) const noexcept;

    int64_t seconds_ = 0;
    int32_t nanos_ = 0;
};

template <class Rep, class Period>
Instant operator+(Instant i, std::chrono::duration<Rep, Period> d) noexcept {
    return i.plus(d);
}
template <class Rep, class Period>
Instant operator-(Instant i, std::chrono::duration<Rep, Period> d) noexcept {
    return i.minus(d);
}

}  // namespace cartavo::util
