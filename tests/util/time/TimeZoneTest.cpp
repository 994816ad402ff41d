/*
 * Checks how an instant becomes a local date, a UTC offset and a day number, using instants close
 * to local midnight, where a wrong offset shows up as a wrong date. The host's zone is swapped
 * through the TZ variable, which belongs to the whole process, so that test has to put it back.
 * The hand-moved clock is checked at the end with the same instants.
 */
#include "util/time/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "util/time/Clock.h"

namespace cartavo::util {
namespace {

// The parse result is dereferenced unchecked, so pass only text that is known to parse.
Instant at(const char* iso) {
    return *Instant::parse(iso);
}

TEST(TimeZoneTest, LocalDatesFollowTheZoneAndItsDaylightSaving) {
    struct Case {
        const char* zone;
        const char* instant;
        const char* date;
        int32_t offset;
    };
    const Case cases[] = {
        {"UTC", "2025-03-06T23:30:00Z", "2025-03-06", 0},
        {"Europe/Berlin", "2025-03-06T23:30:00Z", "2025-03-07", 3600},  // winter time
        {"Europe/Berlin", "2025-07-01T22:30:00Z", "2025-07-02", 7200},  // summer time
        {"Europe/Berlin", "2025-07-01T21:59:59Z", "2025-07-01", 7200},  // one second before
        {"America/Los_Angeles", "2025-03-07T05:00:00Z", "2025-03-06", -28800},
        {"Asia/Kolkata", "2025-01-01T18:30:00Z", "2025-01-02", 19800},  // half-hour offset
        {"GMT+01:00", "2025-03-06T23:30:00Z", "2025-03-07", 3600},
    };
    for (const auto& c : cases) {
        const auto zone = TimeZone::of(c.zone);
        // ASSERT rather than EXPECT, because the next lines dereference the zone.
        ASSERT_TRUE(zone) << c.zone;
        EXPECT_EQ(zone->localDate(at(c.instant)).toString(), c.date) << c.zone << " " << c.instant;
        EXPECT_EQ(zone->offsetSecondsAt(at(c.instant)), c.offset) << c.zone << " " << c.instant;
    }
}

TEST(TimeZoneTest, EpochDaysCountFromTheLocalMidnight) {
    const TimeZone utc = TimeZone::utc();
    EXPECT_EQ(utc.epochDay(at("1970-01-01T00:00:00Z")), 0);
    // One second before the epoch already belongs to day -1; a division that truncates toward zero
    // would give 0.
    EXPECT_EQ(utc.epochDay(at("1969-12-31T23:59:59Z")), -1);
    const auto berlin = *TimeZone::of("Europe/Berlin");
    // Berlin is an hour ahead, so this instant is 00:30 on 1 January 1970 there, which is day 0.
    EXPECT_EQ(berlin.epochDay(at("1969-12-31T23:30:00Z")), 0);
    EXPECT_EQ(LocalDate::fromEpochDay(berlin.epochDay(at("2025-03-06T23:30:00Z"))),
              (LocalDate{2025, 3, 7}));
    // The far ends of time give a date, not a crash.
    EXPECT_LE(berlin.localDate(Instant::DISTANT_PAST).year, -100000);
    EXPECT_GT(berlin.localDate(Instant::MAX).year, 100000);
}

TEST(TimeZoneTest, UnknownIdsGiveNoZone) {
    EXPECT_FALSE(TimeZone::of("Mars/Olympus_Mons"));
    EXPECT_FALSE(TimeZone::of(""));
}

TEST(TimeZoneTest, SystemProviderAsksTheHostAtEveryCall) {
    const char* saved = std::getenv("TZ");
    // Copied before the first setenv, which may invalidate the pointer; afterwards the pointer
    // serves only as a null check.
    const std::string before = saved ? saved : "";
    setenv("TZ", "Asia/Tokyo", 1);
    EXPECT_EQ(SystemTimeZoneProvider::instance().current().id(), "Asia/Tokyo");
    setenv("TZ", "America/New_York", 1);
    EXPECT_EQ(SystemTimeZoneProvider::instance().current().id(), "America/New_York");
    // An unset TZ and an empty one mean different things, so a variable that was unset is removed
    // again.
    if (saved) {
        setenv("TZ", before.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
}

TEST(LocalDateTest, EpochDaysRoundTrip) {
    struct Case {
        LocalDate date;
        int64_t epochDay;
        const char* text;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0, "1970-01-01"},          {{1969, 12, 31}, -1, "1969-12-31"},
        {{2000, 2, 29}, 11016, "2000-02-29"},     {{2025, 3, 7}, 20154, "2025-03-07"},
        {{10000, 1, 1}, 2932897, "+10000-01-01"},
    };
    // Both directions are checked, so two errors that cancel out can't pass.
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.toEpochDay(), c.epochDay) << c.text;
        EXPECT_EQ(LocalDate::fromEpochDay(c.epochDay), c.date) << c.text;
        EXPECT_EQ(c.date.toString(), c.text);
    }
    EXPECT_EQ((LocalDate{2024, 12, 31}.plusDays(1)), (LocalDate{2025, 1, 1}));
}

TEST(ManualClockTest, MovesOnlyWhenTold) {
    ManualClock clock(at("2025-03-06T23:30:00Z"));
    EXPECT_EQ(clock.now(), at("2025-03-06T23:30:00Z"));
    clock.advance(std::chrono::minutes(45));
    EXPECT_EQ(clock.now(), at("2025-03-07T00:15:00Z"));
    clock.set(Instant::DISTANT_PAST);
    EXPECT_EQ(clock.now(), Instant::DISTANT_PAST);
}

}  // namespace
}  // namespace cartavo::util
