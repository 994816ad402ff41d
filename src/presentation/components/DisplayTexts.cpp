#include "presentation/components/DisplayTexts.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "presentation/components/MoneyText.h"
#include "util/text/Unicode.h"

namespace cartavo::presentation {
namespace {

// clang-format off
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> CONSOLE_SHORT_NAMES{{
    {"Nintendo Entertainment System", "NES"},
    {"Super Nintendo Entertainment System", "SNES"},
    {"Sony PlayStation", "PS1"},
    {"Sony PlayStation 2", "PS2"},
    {"Sony PlayStation 3", "PS3"},
    {"Sony PlayStation Portable", "PSP"},
    {"Nintendo Game Boy", "Game Boy"},
    {"Nintendo Game Boy Color", "GBC"},
    {"Nintendo Game Boy Advance", "GBA"},
    {"Nintendo GameCube", "GameCube"},
    {"Nintendo DS", "DS"},
    {"Nintendo 3DS", "3DS"},
    {"TurboGrafx-16 / PC Engine", "TurboGrafx-16"},
    {"TurboGrafx-CD / PC Engine CD", "TurboGrafx-CD"},
    {"3DO Interactive Multiplayer", "3DO"},
}};
// clang-format on

int32_t clampToInt32(int64_t value) noexcept {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// |fraction| in tenths of a percent, rounded half up; saturated for fractions beyond any price.
int64_t tenthsOfPercent(double fraction) noexcept {
    const double tenths = std::floor(std::abs(fraction) * 1000.0 + 0.5);
    if (!(tenths < 9.0e18)) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(tenths);
}

}  // namespace

std::string shortConsoleName(std::string_view name, domain::Market market) {
    std::string_view shown = name;
    for (const auto& [full, label] : CONSOLE_SHORT_NAMES) {
        if (full == name) {
            shown = label;
            break;
        }
    }
    return domain::localConsoleName(market, shown);
}

std::string formatShortDate(util::LocalDate date, const i18n::AppStrings& strings) {
    return strings.components().dateWithYear(date);
}

std::string formatRecentDate(util::LocalDate date, util::LocalDate today,
                             const i18n::AppStrings& strings) {
    if (date.year == today.year) return strings.components().dateThisYear(date);
    return formatShortDate(date, strings);
}

std::string formatAgeDays(int32_t days, const i18n::AppStrings& strings) {
    const i18n::ComponentStrings& texts = strings.components();
    if (days <= 0) return std::string(texts.today());
    if (days == 1) return std::string(texts.yesterday());
    if (days <= 6) return texts.daysAgo(days);
    if (days <= 59) return texts.weeksAgo(days / 7);
    if (days <= 364) return texts.monthsAgo(days / 30);
    return texts.yearsAgo(days / 365);
}

int32_t daysSince(util::Instant then, util::Instant now, const util::TimeZone& zone) {
    // Epoch days of Instant's range are far inside int64_t, so the difference cannot overflow.
    return clampToInt32(zone.epochDay(now) - zone.epochDay(then));
}

std::string formatValueChange(int64_t changeCents, std::string_view currency, util::LocalDate since,
                              util::LocalDate today, std::optional<double> fraction,
                              const i18n::AppStrings& strings) {
    const i18n::ComponentStrings& texts = strings.components();
    const std::string sinceText = formatRecentDate(since, today, strings);
    if (changeCents == 0) return texts.noChangeSince(sinceText);

    // The magnitude, written through formatPrice's rule for a sign: a fall shows no minus.
    std::string amount = formatSignedPrice(changeCents, currency, strings);
    amount.erase(0, changeCents < 0 ? std::string_view("\u2212").size() : 1);

    std::optional<std::string> percentText;
    if (fraction) percentText = texts.percent(tenthsOfPercent(*fraction));
    const std::optional<std::string_view> percent =
        percentText ? std::optional<std::string_view>(*percentText) : std::nullopt;
    return changeCents > 0 ? texts.valueUp(amount, percent, sinceText)
                           : texts.valueDown(amount, percent, sinceText);
}

std::string displayGenres(std::string_view genres) {
    std::string out;
    size_t start = 0;
    while (start <= genres.size()) {
        size_t comma = genres.find(',', start);
        if (comma == std::string_view::npos) comma = genres.size();
        const std::string_view piece = util::trim(genres.substr(start, comma - start));
        if (!piece.empty()) {
            if (!out.empty()) out.append(", ");
            out.append(piece);
        }
        start = comma + 1;
    }
    return out;
}

}  // namespace cartavo::presentation
