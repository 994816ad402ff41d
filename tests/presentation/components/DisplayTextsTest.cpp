#include "presentation/components/DisplayTexts.h"

#include <gtest/gtest.h>

#include "presentation/components/MoneyText.h"

namespace cartavo::presentation {
namespace {

using domain::Market;
using util::LocalDate;

const i18n::AppStrings& english() {
    return i18n::englishStrings();
}

TEST(DisplayTextsTest, ShortConsoleNames) {
    struct Case {
        const char* name;
        Market market;
        const char* expected;
    } const cases[] = {
        {"Sony PlayStation 2", Market::US, "PS2"},
        {"Super Nintendo Entertainment System", Market::US, "SNES"},
        {"TurboGrafx-CD / PC Engine CD", Market::US, "TurboGrafx-CD"},
        {"3DO Interactive Multiplayer", Market::US, "3DO"},
        // Only the exact full name is in the table.
        {"sony playstation 2", Market::US, "sony playstation 2"},
        {"Sega Saturn", Market::US, "Sega Saturn"},
        // A PAL market renames after the table: the short label goes to its own rule.
        {"Sega Genesis", Market::UK, "Sega Mega Drive"},
        {"Sega Genesis", Market::US, "Sega Genesis"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortConsoleName(c.name, c.market), c.expected) << c.name;
    }
    // Whatever a PAL market makes of a short label, it is the market's rule applied to it.
    EXPECT_EQ(shortConsoleName("Nintendo Entertainment System", Market::GERMANY),
              domain::localConsoleName(Market::GERMANY, "NES"));
}

TEST(DisplayTextsTest, AgeInDaysWeeksMonthsAndYears) {
    struct Case {
        int32_t days;
        const char* expected;
    } const cases[] = {
        {INT32_MIN, "today"}, {-3, "today"},          {0, "today"},
        {1, "yesterday"},     {2, "2 days ago"},      {6, "6 days ago"},
        {7, "1 week ago"},    {13, "1 week ago"},     {59, "8 weeks ago"},
        {60, "2 months ago"}, {364, "12 months ago"}, {365, "1 year ago"},
        {729, "1 year ago"},  {730, "2 years ago"},   {INT32_MAX, "5883516 years ago"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatAgeDays(c.days, english()), c.expected) << c.days;
}

TEST(DisplayTextsTest, DaysSinceCountsCalendarDaysInTheZone) {
    const util::TimeZone utc = util::TimeZone::utc();
    const util::TimeZone tokyo = *util::TimeZone::of("Asia/Tokyo");
    // 2024-03-05 00:30 and 23:30 UTC: the same day in UTC, two days in Tokyo (UTC+9).
    const auto early = util::Instant::fromEpochSeconds(1709598600);
    const auto late = util::Instant::fromEpochSeconds(1709681400);
    EXPECT_EQ(daysSince(early, late, utc), 0);
    EXPECT_EQ(daysSince(early, late, tokyo), 1);
    // Late yesterday and early today are one day apart, not zero 24-hour periods.
    const auto lateYesterday = util::Instant::fromEpochSeconds(1709595000);  // 03-04 23:30
    EXPECT_EQ(daysSince(lateYesterday, early, utc), 1);
    EXPECT_EQ(daysSince(late, early, utc), 0);
    EXPECT_EQ(daysSince(early.plus(std::chrono::hours(24 * 10)), early, utc), -10);
}

TEST(DisplayTextsTest, RecentDateShowsTheYearOnlyWhenItDiffers) {
    const LocalDate today{2025, 1, 1};
    EXPECT_EQ(formatRecentDate({2024, 12, 31}, today, english()), "Dec 31, 2024");
    EXPECT_EQ(formatRecentDate({2025, 1, 1}, today, english()), "Jan 1");
    EXPECT_EQ(formatShortDate({2025, 1, 1}, english()), "Jan 1, 2025");
}

TEST(DisplayTextsTest, ValueChangeLines) {
    const LocalDate since{2025, 3, 5};
    const LocalDate today{2025, 6, 1};
    const i18n::ComponentStrings& texts = english().components();
    struct Case {
        const char* name;
        int64_t change;
        std::optional<double> fraction;
        std::string expected;
    } const cases[] = {
        {"no-change-ignores-fraction", 0, 0.5, "No change since Mar 5"},
        {"rise", 1250, 0.125, "Up $12.50 (12.5%) since Mar 5"},
        {"fall-has-no-sign", -1250, -0.125, "Down $12.50 (12.5%) since Mar 5"},
        {"without-fraction", 1250, std::nullopt, "Up $12.50 since Mar 5"},
        {"rounds-half-up", 100, 0.12345, texts.valueUp("$1.00", texts.percent(123), "Mar 5")},
        {"below-a-tenth", 100, 0.00049, texts.valueUp("$1.00", texts.percent(0), "Mar 5")},
        {"lowest", INT64_MIN, std::nullopt, "Down $92,233,720,368,547,758.08 since Mar 5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatValueChange(c.change, "USD", since, today, c.fraction, english()),
                  c.expected)
            << c.name;
    }
    EXPECT_EQ(formatValueChange(1250, "USD", {2024, 3, 5}, today, std::nullopt, english()),
              "Up $12.50 since Mar 5, 2024");
}

TEST(DisplayTextsTest, GenresAreTrimmedAndJoined) {
    struct Case {
        const char* genres;
        const char* expected;
    } const cases[] = {
        {" Action, Adventure ,, RPG ", "Action, Adventure, RPG"},
        {"", ""},
        {" , ,, ", ""},
        {"  Puzzle  ", "Puzzle"},
        {"Action,Action", "Action, Action"},  // duplicates stay
        {"shoot 'em up,racing", "shoot 'em up, racing"},
    };
    for (const auto& c : cases) EXPECT_EQ(displayGenres(c.genres), c.expected) << c.genres;
}

}  // namespace
}  // namespace cartavo::presentation
