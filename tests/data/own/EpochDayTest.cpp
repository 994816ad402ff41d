#include "data/own/local/EpochDay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/time/Instant.h"
#include "util/time/LocalDate.h"

namespace cartavo::data {
namespace {

int64_t millisOf(const char* iso) {
    return util::Instant::parse(iso)->toEpochMilliseconds();
}

int64_t dayOf(int32_t year, int32_t month, int32_t day) {
    return util::LocalDate{year, month, day}.toEpochDay();
}

TEST(EpochDayTest, CountsLocalDaysInTheGivenZone) {
    struct Case {
        const char* zone;
        int64_t millis;
        int64_t day;
    };
    const std::vector<Case> cases{
        {"UTC", 0, 0},
        {"UTC", -1, -1},  // rounds towards the past: 1969-12-31T23:59:59.999Z
        {"UTC", 86'399'999, 0},
        {"UTC", 86'400'000, 1},
        {"UTC", millisOf("1970-01-01T23:30:00Z"), 0},
        {"GMT+01:00", millisOf("1970-01-01T23:30:00Z"), 1},
        {"GMT+01:00", millisOf("1969-12-31T22:59:59.999Z"), -1},
        {"GMT-05:00", millisOf("1970-01-01T03:00:00Z"), -1},
        {"GMT-05:00", millisOf("2025-03-02T04:30:00Z"), dayOf(2025, 3, 1)},
        // Daylight saving: 23:30 on 30 June in New York is 03:30 UTC on 1 July.
        {"America/New_York", millisOf("2025-07-01T03:30:00Z"), dayOf(2025, 6, 30)},
        {"America/New_York", millisOf("2025-01-01T04:30:00Z"), dayOf(2024, 12, 31)},
    };
    for (const auto& c : cases) {
        const auto zone = util::TimeZone::of(c.zone);
        ASSERT_TRUE(zone) << c.zone;
        EXPECT_EQ(epochDay(c.millis, *zone), c.day) << c.zone << " " << c.millis;
    }
}

}  // namespace
}  // namespace cartavo::data
