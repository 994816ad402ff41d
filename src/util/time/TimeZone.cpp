/*
 * Turns instants into offsets, local dates and day numbers by ICU's zone rules. Zones looked up by
 * id or detected from the host pass through adopt, which pairs the ICU object with its id.
 * localDate relies on epochDay, which relies on offsetSecondsAt.
 */
#include "util/time/TimeZone.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "util/CheckedMath.h"

namespace cartavo::util {

struct TimeZone::Impl {
    std::unique_ptr<const icu::TimeZone> zone;
};

namespace {

// ICU works on double milliseconds; beyond a few hundred thousand years its calendars are no
// longer meaningful, and the rules of those years are the last ones anyway.
constexpr double ICU_LIMIT_MS = 8.64e15 * 10;

std::string idOf(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

bool isUnknown(const icu::TimeZone& zone) {
    return zone == icu::TimeZone::getUnknown();
}

}  // namespace

TimeZone TimeZone::utc() {
    static const TimeZone zone = [] {
        auto impl = std::make_shared<Impl>();
        impl->zone.reset(icu::TimeZone::getGMT()->clone());
        // ICU's own id for this zone is "GMT", so the id is set here; equality compares ids alone.
        return TimeZone(std::move(impl), "UTC");
    }();
    return zone;
}

std::optional<TimeZone> TimeZone::of(std::string_view id) {
    if (id == "UTC" || id == "Z") return utc();
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
        icu::StringPiece(id.data(), static_cast<int32_t>(id.size())))));
    // For an id it does not know, ICU returns its unknown zone rather than null, hence the second
    // check.
    if (!zone || isUnknown(*zone)) return std::nullopt;
    return adopt(std::move(zone));
}

TimeZone TimeZone::adopt(std::unique_ptr<icu::TimeZone> zone) {
    auto impl = std::make_shared<Impl>();
    // The id must be read before the move below empties zone.
    std::string zoneId = idOf(*zone);
    impl->zone = std::move(zone);
    return TimeZone(std::move(impl), std::move(zoneId));
}

int32_t TimeZone::offsetSecondsAt(Instant instant) const {
    const double ms = std::clamp(static_cast<double>(instant.epochSeconds()) * 1000.0,
                                 -ICU_LIMIT_MS, ICU_LIMIT_MS);
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false marks ms as UTC, not local time. Both parts come back in milliseconds: 3600000 +
    // 3600000 gives 7200 seconds.
    impl_->zone->getOffset(ms, false, raw, dst, status);
    if (U_FAILURE(status)) return 0;
    return (raw + dst) / 1000;
}

LocalDate TimeZone::localDate(Instant instant) const {
    return LocalDate::fromEpochDay(epochDay(instant));
}

int64_t TimeZone::epochDay(Instant instant) const {
    const int64_t local = saturatingAdd(instant.epochSeconds(), offsetSecondsAt(instant));
    // Floored so that times before 1970 fall on the earlier day: -1 gives day -1, where truncation
    // would give 0.
    return floorDiv(local, 86400);
}

TimeZone SystemTimeZoneProvider::current() const {
    // detectHostTimeZone reads the host's setting afresh; createDefault would cache it.
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    if (!host || isUnknown(*host)) return TimeZone::utc();
    return TimeZone::adopt(std::move(host));
}

const SystemTimeZoneProvider& SystemTimeZoneProvider::instance() {
    static const SystemTimeZoneProvider provider;
    return provider;
}

}  // namespace cartavo::util
