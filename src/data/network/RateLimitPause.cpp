#include "data/network/RateLimitPause.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "util/text/TextForm.h"
#include "util/text/Unicode.h"

namespace cartavo::data {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

const std::vector<milliseconds> RateLimitPause::STANDARD_LADDER{
    std::chrono::minutes(5), std::chrono::minutes(15), std::chrono::minutes(30),
    std::chrono::minutes(60)};

RateLimitPause::RateLimitPause(const util::Clock& clock, std::vector<milliseconds> ladder)
    : clock_(clock), ladder_(std::move(ladder)) {
    if (ladder_.empty()) throw std::invalid_argument("a rate-limit ladder needs at least one step");
}

nanoseconds RateLimitPause::remaining() const {
    return state_.value().until.since(clock_.now());
}

nanoseconds RateLimitPause::refused(std::optional<nanoseconds> announced) {
    const util::Instant now = clock_.now();
    while (true) {
        const State current = state_.value();
        if (now < current.until) return current.until.since(now);
        nanoseconds length;
        if (announced) {
            length = std::clamp<nanoseconds>(*announced, MIN_ANNOUNCED_WAIT, MAX_ANNOUNCED_WAIT);
        } else {
            const bool onLadder =
                current.refusals >= 0 && static_cast<size_t>(current.refusals) < ladder_.size();
            length = onLadder ? ladder_[static_cast<size_t>(current.refusals)] : ladder_.back();
        }
        const int32_t refusals = current.refusals < INT32_MAX ? current.refusals + 1 : INT32_MAX;
        const State next{.until = now + length, .refusals = refusals};
        if (state_.compareAndSet(current, next)) return next.until.since(now);
    }
}

void RateLimitPause::succeeded() {
    const util::Instant now = clock_.now();
    while (true) {
        const State current = state_.value();
        if (now < current.until || current == State{}) return;
        if (state_.compareAndSet(current, State{})) return;
    }
}

std::string toString(const RateLimitPause::State& state) {
    return util::RecordText("State")
        .add("until", state.until.toString())
        .add("refusals", state.refusals)
        .str();
}

std::optional<nanoseconds> waitSeconds(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return std::nullopt;
    double seconds = 0;
    const char* const last = text.data() + text.size();
    const auto [end, error] =
        std::from_chars(text.data(), last, seconds, std::chars_format::general);
    if (end != last) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Beyond what a double holds: a negative exponent means next to nothing, else huge.
        const size_t exponent = text.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < text.size()
                          && text[exponent + 1] == '-';
        return tiny ? nanoseconds::zero()
                    : std::chrono::duration_cast<nanoseconds>(MAX_RETRY_AFTER);
    }
    if (error != std::errc() || !std::isfinite(seconds)) return std::nullopt;
    const double ceiling = std::chrono::duration<double>(MAX_RETRY_AFTER).count();
    if (seconds >= ceiling) return std::chrono::duration_cast<nanoseconds>(MAX_RETRY_AFTER);
    return std::chrono::duration_cast<nanoseconds>(std::chrono::duration<double>(seconds));
}

std::optional<nanoseconds> retryAfter(const HttpResponse& response) {
    const std::optional<std::string_view> header = response.header("Retry-After");
    if (!header) return std::nullopt;
    return waitSeconds(util::trim(*header));
}

std::string formatWait(nanoseconds wait) {
    const int64_t ms = std::chrono::duration_cast<milliseconds>(wait).count();
    // nanoseconds hold at most about 9.2e12 ms, so adding 999 cannot overflow.
    const int64_t rounded = ms + 999;
    const int64_t s = std::max<int64_t>(rounded / 1000, 1);
    if (rounded <= 89'999) return std::to_string(s) + " s";
    if (rounded <= 5'399'999) return std::to_string((s + 59) / 60) + " min";
    return std::to_string((s + 1800) / 3600) + " h";
}

}  // namespace cartavo::data
