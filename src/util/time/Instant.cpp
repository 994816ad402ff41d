#include "util/time/Instant.h"

#include <charconv>
#include <cstdio>

#include "util/CheckedMath.h"
#include "util/time/CivilDate.h"

namespace cartavo::util {
namespace {

constexpr int64_t NANOS_PER_SECOND = 1'000'000'000;
constexpr int64_t MIN_SECONDS = -31'557'014'167'219'200;  // year -1e9, January 1
constexpr int64_t MAX_SECONDS = 31'556'889'864'403'199;   // year +1e9, December 31

}  // namespace

const Instant Instant::MIN{MIN_SECONDS, 0};
const Instant Instant::MAX{MAX_SECONDS, 999'999'999};
const Instant Instant::DISTANT_PAST{-3'217'862'419'201, 999'999'999};
const Instant Instant::DISTANT_FUTURE{3'093'527'980'800, 0};

Instant Instant::fromEpochSeconds(int64_t seconds, int64_t nanoseconds) noexcept {
    const int64_t carry = floorDiv(nanoseconds, NANOS_PER_SECOND);
    const auto nanos = static_cast<int32_t>(floorMod(nanoseconds, NANOS_PER_SECOND));
    const int64_t s = saturatingAdd(seconds, carry);
    if (s < MIN_SECONDS) return MIN;
    if (s > MAX_SECONDS) return MAX;
    return Instant{s, nanos};
}

Instant Instant::fromEpochMilliseconds(int64_t milliseconds) noexcept {
    return fromEpochSeconds(floorDiv(milliseconds, 1000), floorMod(milliseconds, 1000) * 1'000'000);
}

int64_t Instant::toEpochMilliseconds() const noexcept {
    const Int128 ms = static_cast<Int128>(seconds_) * 1000 + nanos_ / 1'000'000;
    return saturatingNarrow(ms);
}

Instant Instant::plusParts(int64_t seconds, int64_t nanos) const noexcept {
    // |nanos| < 1e9, so the sum of nanoseconds cannot overflow.
    return fromEpochSeconds(saturatingAdd(seconds_, seconds), nanos_ + nanos);
}

Instant Instant::minusParts(int64_t seconds, int64_t nanos) const noexcept {
    return fromEpochSeconds(saturatingSub(seconds_, seconds), nanos_ - nanos);
}

namespace {

// Never overflows: both ends lie within Instant's range.
Int128 nanosBetween(int64_t laterSeconds, int32_t laterNanos, int64_t earlierSeconds,
                    int32_t earlierNanos) noexcept {
    return (static_cast<Int128>(laterSeconds) - earlierSeconds) * NANOS_PER_SECOND
           + (laterNanos - earlierNanos);
}

}  // namespace

std::chrono::nanoseconds Instant::since(Instant earlier) const noexcept {
    return std::chrono::nanoseconds{
        saturatingNarrow(nanosBetween(seconds_, nanos_, earlier.seconds_, earlier.nanos_))};
}

int64_t Instant::millisecondsSince(Instant earlier) const noexcept {
    return saturatingNarrow(nanosBetween(seconds_, nanos_, earlier.seconds_, earlier.nanos_)
                            / 1'000'000);
}

std::string Instant::toString() const {
    const int64_t days = floorDiv(seconds_, 86400);
    const int64_t secondOfDay = floorMod(seconds_, 86400);
    const auto date = civil::civilFromDays(days);
    char buf[80];
    int n = 0;
    if (date.year > 9999) {
        n = std::snprintf(buf, sizeof buf, "+%lld", static_cast<long long>(date.year));
    } else if (date.year < 0) {
        n = std::snprintf(buf, sizeof buf, "-%04lld", -static_cast<long long>(date.year));
    } else {
        n = std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(date.year));
    }
    n += std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "-%02d-%02dT%02d:%02d:%02d",
                       date.month, date.day, static_cast<int>(secondOfDay / 3600),
                       static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
    std::string out(buf, static_cast<size_t>(n));
    if (nanos_ != 0) {
        // Fractions in groups of three digits, as few groups as needed.
        char frac[16];
        std::snprintf(frac, sizeof frac, ".%09d", nanos_);
        std::string_view f(frac);
        if (nanos_ % 1'000'000 == 0) {
            f = f.substr(0, 4);
        } else if (nanos_ % 1000 == 0) {
            f = f.substr(0, 7);
        }
        out += f;
    }
    out += 'Z';
    return out;
}

namespace {

bool readDigits(std::string_view text, size_t& pos, size_t count, int64_t& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<Instant> Instant::parse(std::string_view text) {
    size_t pos = 0;
    int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, nanos = 0;
    bool negativeYear = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negativeYear = text[pos] == '-';
        ++pos;
        size_t end = pos;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end - pos < 4 || end - pos > 10 || !readDigits(text, pos, end - pos, year)) {
            return std::nullopt;
        }
    } else if (!readDigits(text, pos, 4, year)) {
        return std::nullopt;
    }
    if (negativeYear) year = -year;
    if (!expect(text, pos, '-') || !readDigits(text, pos, 2, month) || !expect(text, pos, '-')
        || !readDigits(text, pos, 2, day) || !expect(text, pos, 'T')
        || !readDigits(text, pos, 2, hour) || !expect(text, pos, ':')
        || !readDigits(text, pos, 2, minute)) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!readDigits(text, pos, 2, second)) return std::nullopt;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            size_t digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 9) {
                nanos = nanos * 10 + (text[pos] - '0');
                ++pos;
                ++digits;
            }
            if (digits == 0) return std::nullopt;
            for (; digits < 9; ++digits) nanos *= 10;
        }
    }
    if (month < 1 || month > 12 || day < 1
        || day > civil::daysInMonth(year, static_cast<int32_t>(month)) || hour > 23 || minute > 59
        || second > 59) {
        return std::nullopt;
    }
    int64_t offsetSeconds = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos] == '-';
        ++pos;
        int64_t oh = 0, om = 0;
        if (!readDigits(text, pos, 2, oh) || !expect(text, pos, ':')
            || !readDigits(text, pos, 2, om) || oh > 18 || om > 59) {
            return std::nullopt;
        }
        offsetSeconds = (oh * 3600 + om * 60) * (negative ? -1 : 1);
    } else {
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    const int64_t days =
        civil::daysFromCivil(year, static_cast<int32_t>(month), static_cast<int32_t>(day));
    return fromEpochSeconds(days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds,
                            nanos);
}

}  // namespace cartavo::util
