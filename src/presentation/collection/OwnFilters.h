#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/OwnedItem.h"

namespace cartavo::presentation {

// How the Own tab narrows, orders and groups the collection. Pure functions: safe from any
// thread, never failing. Text comparisons lower-case with the full Unicode mapping (independent
// of the device's language) and compare by UTF-16 code units.

/// The three orders of the Own list, in the order the sort menu lists them.
enum class OwnSort { VALUE, RECENT, TITLE };

inline constexpr std::array<OwnSort, 3> OWN_SORTS{OwnSort::VALUE, OwnSort::RECENT, OwnSort::TITLE};

/// The sort's name in the active language, read at each call.
[[nodiscard]] std::string label(OwnSort sort);
/// "VALUE", "RECENT", "TITLE".
[[nodiscard]] std::string_view nameOf(OwnSort sort) noexcept;
/// The sort of that name; none for any other text.
[[nodiscard]] std::optional<OwnSort> sortNamed(std::string_view name) noexcept;

/// What the user narrowed the list to. `query` is kept as typed; only filtering trims it.
struct OwnFilters {
    std::string query;
    /// A consoleId; none for every console.
    std::optional<std::string> console;
    OwnSort sort = OwnSort::VALUE;

    bool operator==(const OwnFilters&) const = default;
};

/// One console chip: `count` is the number of copies (quantities summed), not of entries.
struct ConsoleFilter {
    std::string id;
    std::string name;
    int32_t count = 0;

    bool operator==(const ConsoleFilter&) const = default;
};

/// The catalog's console key when the item has one, else its console text trimmed and
/// lower-cased; two items share a console exactly when these are equal.
[[nodiscard]] std::string consoleId(const domain::OwnedItem& item);

/// The chips of the whole collection: one per console, named by the console text most of its
/// entries carry (the first such text on a tie), with its copies counted; most copies first,
/// then by lower-cased name, stable. Counts saturate instead of overflowing.
[[nodiscard]] std::vector<ConsoleFilter> consoleFilters(std::span<const domain::OwnedItem> items);

/// The items that pass `filters` (console, and the trimmed query in the title or the notes,
/// ignoring case), in the order of `filters.sort`; every order is stable over `items`.
///
/// VALUE ranks only amounts of one currency against each other: first the items valued in
/// `currency` (the market's), by total value, largest first; then those valued in any other
/// currency, grouped by currency code and by total value within each; then the unvalued ones.
/// Ties go by lower-cased title.
[[nodiscard]] std::vector<domain::OwnedItem> applyFilters(std::span<const domain::OwnedItem> items,
                                                          const OwnFilters& filters,
                                                          std::string_view currency);

}  // namespace cartavo::presentation
