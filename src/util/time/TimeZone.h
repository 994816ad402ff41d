#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

#include "util/time/Instant.h"
#include "util/time/LocalDate.h"

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace cartavo::util {

/// A time zone of the IANA database (through ICU), immutable and cheap to copy; safe to use from
/// any thread.
class TimeZone {
public:
    static TimeZone utc();
    /// A zone by IANA id ("Europe/Berlin") or a fixed offset id ("GMT+01:00"); none when the id
    /// is unknown.
    static std::optional<TimeZone> of(std::string_view id);

    [[nodiscard]] const std::string& id() const noexcept { return id_; }
    /// The offset from UTC at that instant, daylight saving included, in seconds.
    [[nodiscard]] int32_t offsetSecondsAt(Instant instant) const;
    /// The calendar date of that instant in this zone.
    [[nodiscard]] LocalDate localDate(Instant instant) const;
    /// Days since 1970-01-01 of the local date of that instant.
    [[nodiscard]] int64_t epochDay(Instant instant) const;

    bool operator==(const TimeZone& other) const { return id_ == other.id_; }

private:
    friend class SystemTimeZoneProvider;
    struct Impl;
    /// Takes over a known ICU zone.
    static TimeZone adopt(std::unique_ptr<icu::TimeZone> zone);
    TimeZone(std::shared_ptr<const Impl> impl, std::string id)
        : impl_(std::move(impl)), id_(std::move(id)) {}

    std::shared_ptr<const Impl> impl_;
    std::string id_;
};

/// Which zone "today" is in. Code that needs a local date takes a provider and asks it at each
/// use, so that a change of the device's zone is seen at once.
class TimeZoneProvider {
public:
    virtual ~TimeZoneProvider() = default;
    [[nodiscard]] virtual TimeZone current() const = 0;
};

/// The device's current zone, read anew (TZ, /etc/localtime) at every call; UTC when it cannot be
/// told.
class SystemTimeZoneProvider final : public TimeZoneProvider {
public:
    [[nodiscard]] TimeZone current() const override;
    static const SystemTimeZoneProvider& instance();
};

/// Always the same zone; for tests and for callers that fix one.
class FixedTimeZoneProvider final : public TimeZoneProvider {
public:
    explicit FixedTimeZoneProvider(TimeZone zone) : zone_(std::move(zone)) {}
    [[nodiscard]] TimeZone current() const override { return zone_; }

private:
    TimeZone zone_;
};

}  // namespace cartavo::util
