#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/AppStrings.h"
#include "i18n/Strings.h"

namespace cartavo::presentation {

// Money as the screens show it and as the user types it: amounts of cents with a currency code,
// written in the number style of a language bundle (its decimal and grouping marks and whether
// the currency follows the amount). Every function takes the bundle to write with and defaults
// to the active one, read at each call, so a text made after a change of language is in the new
// style. Pure functions without state: safe from any thread, never failing.
//
// Amounts below zero: the formatting functions write U+2212 (minus sign) before the text of the
// magnitude; a signed change is normally shown with formatSignedPrice.

/// What stands in place of an amount that is not known (an em dash), never a zero.
inline constexpr std::string_view NO_AMOUNT = "\u2014";

/// The cents in the given marks: grouped whole units, the decimal mark, always two decimals
/// (1200 cents with '.' and ',' give "12.00", 123456 give "1,234.56").
[[nodiscard]] std::string formatAmount(int64_t cents, char16_t decimal, char16_t grouping);

/// The symbol of an ISO 4217 code in any letter case: "$", "CA$", "£", "A$", "€"; any other code
/// upper-cased and followed by one blank ("JPY ").
[[nodiscard]] std::string currencySymbol(std::string_view currency);

/// The amount text with the currency where the language puts it: after the amount behind a
/// no-break space ("12,34 €", "12,34 JPY"), or before it with nothing between ("$12.34",
/// "JPY 12.34", the code's blank separating them).
[[nodiscard]] std::string withCurrency(
    std::string_view amount, std::string_view currency,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// "$1,234.56", "1.234,56 €", "1 234,56 €" (narrow no-break space between the groups).
[[nodiscard]] std::string formatPrice(
    int64_t cents, std::string_view currency,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// As formatPrice below ten units ("$9.99"); from ten units up rounded to whole units, half a
/// unit up, without decimals ("$10" for 1049 cents, "$11" for 1050).
[[nodiscard]] std::string formatRoundPrice(
    int64_t cents, std::string_view currency,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// "+" (zero included) or U+2212, then formatPrice of the magnitude: "+$0.00", "−$2.50",
/// "−2,50 €".
[[nodiscard]] std::string formatSignedPrice(
    int64_t cents, std::string_view currency,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The amount for a price input field, without grouping or currency: "12" for 1200 cents,
/// "12.05" (or "12,05") for 1205, "1234.56" for 123456.
[[nodiscard]] std::string editablePrice(
    int64_t cents, const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// Reads a typed price into cents, whatever the active language: "12,5", "1.234,56 €",
/// "$1,234.56", "1 234,56", "usd 5". A lone point or comma before three digits groups thousands
/// ("12.345" is 1234500 cents); before one or two digits it marks decimals. At most seven whole
/// digits and two decimals, no sign. Anything else, an empty text or a currency alone included,
/// gives none: never zero.
[[nodiscard]] std::optional<int64_t> parsePriceCents(std::string_view text);

}  // namespace cartavo::presentation
