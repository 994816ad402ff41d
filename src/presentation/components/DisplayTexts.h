#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/Market.h"
#include "i18n/AppStrings.h"
#include "i18n/Strings.h"
#include "util/time/Clock.h"
#include "util/time/Instant.h"
#include "util/time/LocalDate.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

// The small texts screens share besides money: console names, short dates, the age of a price,
// value-change lines and genre lists. The wording comes from a language bundle, by default the
// active one read at each call. Pure functions: safe from any thread, never failing.

/// From this age in days (counted by daysSince) a stored price counts as old, and the collection
/// shows how old it is.
inline constexpr int32_t OLD_PRICE_DAYS = 7;

/// The short label of a console ("Sony PlayStation 2" gives "PS2"; only the exact full name, case
/// included, is known), then the market's own name for it (Market localConsoleName).
[[nodiscard]] std::string shortConsoleName(std::string_view name, domain::Market market);

/// The date with its year ("Mar 5, 2024").
[[nodiscard]] std::string formatShortDate(
    util::LocalDate date, const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The date without its year when it falls in today's year ("Mar 5"), else with it.
[[nodiscard]] std::string formatRecentDate(
    util::LocalDate date, util::LocalDate today,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// An age: "today" for 0 or less, "yesterday", then days (2 to 6), weeks (7 to 59, whole weeks),
/// months of 30 days (60 to 364) and years of 365 days.
[[nodiscard]] std::string formatAgeDays(
    int32_t days, const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// Calendar days from the local date of `then` to that of `now` in `zone` (an instant late
/// yesterday and one early today are 1 day apart); negative when `then` is later; clamped to the
/// 32-bit range. By default now and the device's zone as it is at the call.
[[nodiscard]] int32_t daysSince(
    util::Instant then, util::Instant now = util::SystemClock::instance().now(),
    const util::TimeZone& zone = util::SystemTimeZoneProvider::instance().current());

/// One line for a change of value since a date: "No change since Mar 5" for 0, else "Up $12.50
/// (12.5%) since Mar 5" or "Down ...". The amount carries no sign; the percentage, from
/// `fraction` (0.125 for 12.5 %, rounded half up to tenths), only when a fraction is given.
[[nodiscard]] std::string formatValueChange(
    int64_t changeCents, std::string_view currency, util::LocalDate since, util::LocalDate today,
    std::optional<double> fraction,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The genres of a comma-separated text, trimmed, without empty pieces, joined by ", ".
[[nodiscard]] std::string displayGenres(std::string_view genres);

}  // namespace cartavo::presentation
