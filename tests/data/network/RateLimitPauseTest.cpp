// The pause after refusals, the Retry-After reading and the wait texts.

#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "data/network/RateLimitPause.h"
#include "util/time/Clock.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

HttpResponse withRetryAfter(std::optional<std::string> value) {
    HttpResponse response{.status = 429};
    if (value) response.headers.push_back(HttpHeader{"retry-after", *value});
    return response;
}

TEST(RateLimitPauseTest, RefusalsClimbTheLadderAndARunningPauseStaysPut) {
    util::ManualClock clock(util::Instant::fromEpochSeconds(1'700'000'000));
    RateLimitPause pause(clock);
    EXPECT_LT(pause.remaining(), -nanoseconds(std::chrono::hours(24 * 365 * 100)));

    EXPECT_EQ(pause.refused(std::nullopt), 5min);
    clock.advance(1min);
    const RateLimitPause::State during = pause.state().value();
    EXPECT_EQ(pause.refused(std::nullopt), 4min);
    EXPECT_EQ(pause.refused(30s), 4min);  // an announced wait does not move a running pause
    EXPECT_EQ(pause.state().value(), during);
    EXPECT_EQ(pause.remaining(), 4min);

    // Each refusal after the previous pause ran out, with no success between.
    std::vector<nanoseconds> lengths;
    for (int i = 0; i < 5; ++i) {
        clock.advance(std::chrono::hours(2));
        lengths.push_back(pause.refused(std::nullopt));
    }
    EXPECT_EQ(lengths, (std::vector<nanoseconds>{15min, 30min, 60min, 60min, 60min}));
    EXPECT_EQ(pause.state().value().refusals, 6);
}

TEST(RateLimitPauseTest, ASuccessResetsOnlyAnExpiredPause) {
    util::ManualClock clock(util::Instant::fromEpochSeconds(1'700'000'000));
    RateLimitPause pause(clock);
    (void)pause.refused(std::nullopt);
    clock.advance(10min);
    (void)pause.refused(std::nullopt);  // 15 min
    clock.advance(1min);
    pause.succeeded();  // sent before the pause began
    EXPECT_EQ(pause.state().value().refusals, 2);
    EXPECT_EQ(pause.remaining(), 14min);

    clock.advance(15min);
    pause.succeeded();
    EXPECT_EQ(pause.state().value(), RateLimitPause::State{});
    EXPECT_EQ(pause.refused(std::nullopt), 5min);
}

TEST(RateLimitPauseTest, AnnouncedWaitsAreClampedAndStillCount) {
    util::ManualClock clock(util::Instant::fromEpochSeconds(1'700'000'000));
    RateLimitPause pause(clock);
    EXPECT_EQ(pause.refused(2s), 5s);
    clock.advance(1h);
    EXPECT_EQ(pause.refused(100'000s), 6h);
    clock.advance(7h);
    EXPECT_EQ(pause.refused(nanoseconds::max()), 6h);
    EXPECT_EQ(pause.state().value().refusals, 3);
    clock.advance(7h);
    EXPECT_EQ(pause.refused(std::nullopt), 60min);  // the fourth step of the ladder
}

TEST(RateLimitPauseTest, LaddersMustNotBeEmpty) {
    util::ManualClock clock;
    EXPECT_THROW(RateLimitPause(clock, {}), std::invalid_argument);
    RateLimitPause single(clock, {std::chrono::milliseconds(100)});
    EXPECT_EQ(single.refused(std::nullopt), 100ms);
}

TEST(RateLimitPauseTest, RefusalsRacingWhileIdleStartExactlyOnePause) {
    util::ManualClock clock(util::Instant::fromEpochSeconds(1'700'000'000));
    RateLimitPause pause(clock);
    constexpr int THREADS = 16;
    std::barrier start(THREADS);
    std::vector<nanoseconds> results(THREADS);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            results[static_cast<size_t>(i)] = pause.refused(std::nullopt);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(pause.state().value().refusals, 1);
    EXPECT_EQ(std::set<nanoseconds>(results.begin(), results.end()), std::set<nanoseconds>{5min});
}

TEST(RateLimitPauseTest, RetryAfterReadsSecondsOnly) {
    struct Case {
        const char* name;
        std::optional<std::string> header;
        std::optional<nanoseconds> expected;
    };
    const Case cases[] = {
        {"plain", "30", 30s},
        {"blanks around", "  30 \t", 30s},
        {"fraction", "1.5", 1500ms},
        {"zero", "0", 0s},
        {"plus sign", "+12", 12s},
        {"missing", std::nullopt, std::nullopt},
        {"blank", "  ", std::nullopt},
        {"HTTP date", "Wed, 21 Oct 2025 07:28:00 GMT", std::nullopt},
        {"negative", "-1", std::nullopt},
        {"not a number", "soon", std::nullopt},
        {"trailing text", "30s", std::nullopt},
        {"NaN", "NaN", std::nullopt},
        {"infinite", "inf", std::nullopt},
        // Values that would overflow a duration are taken as the longest wait.
        {"huge", "1e300", std::chrono::duration_cast<nanoseconds>(MAX_RETRY_AFTER)},
        {"beyond double", "1e400", std::chrono::duration_cast<nanoseconds>(MAX_RETRY_AFTER)},
        {"below double", "1e-400", 0s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(retryAfter(withRetryAfter(c.header)), c.expected) << c.name;
}

TEST(RateLimitPauseTest, FormatWaitTable) {
    struct Case {
        nanoseconds wait;
        const char* text;
    };
    const Case cases[] = {
        {0s, "1 s"},
        {-5min, "1 s"},
        {nanoseconds::min(), "1 s"},
        {200ms, "1 s"},
        {60s, "60 s"},
        {89s, "89 s"},
        {89001ms, "2 min"},
        {90s, "2 min"},
        {5min, "5 min"},
        {89min + 59s, "90 min"},
        {90min, "2 h"},
        {6h, "6 h"},
        {6h + 30min, "7 h"},
        {nanoseconds::max(), "2562048 h"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatWait(c.wait), c.text) << c.wait.count();
}

TEST(RateLimitPauseTest, StateTextForm) {
    EXPECT_EQ(toString(RateLimitPause::State{.until = util::Instant::fromEpochSeconds(60),
                                             .refusals = 2}),
              "State(until=1970-01-01T00:01:00Z, refusals=2)");
}

}  // namespace
}  // namespace cartavo::data
