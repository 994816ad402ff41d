#include "util/time/Instant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
constexpr int64_t I64_MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t I64_MIN = std::numeric_limits<int64_t>::min();

TEST(InstantTest, MillisecondsRoundTowardsThePast) {
    const Instant before = Instant::fromEpochMilliseconds(-1);
    EXPECT_EQ(before.epochSeconds(), -1);
    EXPECT_EQ(before.nanosecondsOfSecond(), 999'000'000);
    EXPECT_EQ(before.toEpochMilliseconds(), -1);
    EXPECT_EQ(Instant::fromEpochSeconds(0, -1).toEpochMilliseconds(), -1);
    EXPECT_EQ(Instant::fromEpochSeconds(5, 2'500'000'000).epochSeconds(), 7);
    EXPECT_EQ(Instant::fromEpochSeconds(5, 2'500'000'000).nanosecondsOfSecond(), 500'000'000);
}

TEST(InstantTest, ArithmeticSaturatesAtTheEnds) {
    const Instant belowMax = Instant::MAX.minus(1ns);
    EXPECT_LT(belowMax, Instant::MAX);
    EXPECT_EQ(belowMax.plus(1ns), Instant::MAX);
    EXPECT_EQ(Instant::MAX.plus(1ns), Instant::MAX);
    EXPECT_EQ(Instant::MIN.plus(1ns).minus(1ns), Instant::MIN);
    EXPECT_EQ(Instant::MIN.minus(1ns), Instant::MIN);
    EXPECT_EQ(Instant::fromEpochSeconds(0).plus(std::chrono::seconds(I64_MAX)), Instant::MAX);
    EXPECT_EQ(Instant::fromEpochSeconds(0).minus(std::chrono::seconds(I64_MAX)), Instant::MIN);
    EXPECT_EQ(Instant::fromEpochSeconds(I64_MAX, I64_MAX), Instant::MAX);
    EXPECT_EQ(Instant::fromEpochSeconds(I64_MIN, I64_MIN), Instant::MIN);
    EXPECT_EQ(Instant::MAX.toEpochMilliseconds(), I64_MAX);
    EXPECT_EQ(Instant::MIN.toEpochMilliseconds(), I64_MIN);
    EXPECT_EQ(Instant::MAX.since(Instant::MIN), std::chrono::nanoseconds::max());
    EXPECT_EQ(Instant::MIN.since(Instant::MAX), std::chrono::nanoseconds::min());
    EXPECT_EQ(Instant::MAX.millisecondsSince(Instant::MIN), I64_MAX);
}

TEST(InstantTest, DistancesAndOrder) {
    const Instant a = Instant::fromEpochMilliseconds(1'000);
    const Instant b = a + 1500ms;
    EXPECT_EQ(b.since(a), 1500ms);
    EXPECT_EQ(a.millisecondsSince(b), -1500);
    EXPECT_LT(Instant::DISTANT_PAST, Instant::fromEpochSeconds(0));
    EXPECT_LT(Instant::MIN, Instant::DISTANT_PAST);
    EXPECT_LT(Instant::DISTANT_FUTURE, Instant::MAX);
}

TEST(InstantTest, TextForm) {
    struct Case {
        const char* name;
        Instant instant;
        const char* text;
    };
    const Case cases[] = {
        {"epoch", Instant::fromEpochSeconds(0), "1970-01-01T00:00:00Z"},
        {"evening", Instant::fromEpochSeconds(1'741'303'800), "2025-03-06T23:30:00Z"},
        {"millis", Instant::fromEpochMilliseconds(1'741'303'800'250), "2025-03-06T23:30:00.250Z"},
        {"micros", Instant::fromEpochSeconds(0, 1'000), "1970-01-01T00:00:00.000001Z"},
        {"nanos", Instant::fromEpochSeconds(0, 1), "1970-01-01T00:00:00.000000001Z"},
        {"before epoch", Instant::fromEpochMilliseconds(-1), "1969-12-31T23:59:59.999Z"},
        {"leap day", Instant::fromEpochSeconds(951'782'400), "2000-02-29T00:00:00Z"},
        {"distant past", Instant::DISTANT_PAST, "-100001-12-31T23:59:59.999999999Z"},
        {"distant future", Instant::DISTANT_FUTURE, "+100000-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.instant.toString(), c.text) << c.name;
        EXPECT_EQ(Instant::parse(c.text), c.instant) << c.name;
    }
}

TEST(InstantTest, ParsesOffsetsAndRejectsMalformedTexts) {
    EXPECT_EQ(Instant::parse("2025-03-07T00:30+01:00"), Instant::parse("2025-03-06T23:30:00Z"));
    EXPECT_EQ(Instant::parse("2025-03-06T18:30:00-05:00"), Instant::parse("2025-03-06T23:30Z"));
    for (const char* bad : {"", "2025-03-06", "2025-03-06T23:30", "2025-13-01T00:00Z",
                            "2025-02-29T00:00Z", "2025-03-06T24:00Z", "2025-03-06T23:30:00.Z",
                            "2025-03-06T23:30Zjunk", "25-03-06T23:30Z", "2025-03-06 23:30Z"}) {
        EXPECT_EQ(Instant::parse(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace cartavo::util
