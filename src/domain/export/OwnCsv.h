#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "domain/model/OwnedItem.h"
#include "util/time/Instant.h"
#include "util/time/TimeZone.h"

namespace cartavo::domain {

/// The collection as one text of comma-separated values that spreadsheet programs open
/// directly: a byte-order mark, the header row, then one row per owned item sorted by console,
/// title (both lower-cased, in UTF-16 order) and condition, every row ended by CR LF. Money is a
/// plain number of units with two decimals and no currency sign ("12.34"), dates are ISO dates
/// in the given zone, and a cell that starts with "=", "+", "-" or "@" gets a leading apostrophe
/// so that no program reads it as a formula. Header names are English in every language.
///
/// Pure functions over constants: safe from any thread, never fail, keep nothing.
struct OwnCsv {
    static constexpr std::string_view MIME_TYPE = "text/csv";
    static constexpr std::array<std::string_view, 13> HEADER{
        "Title",      "Console",     "Region",         "Condition", "Qty",
        "Value each", "Total value", "Value currency", "Paid each", "Paid currency",
        "Notes",      "Valued on",   "Added on"};

    /// The whole text, the whole collection: the items' order does not matter, except that items
    /// equal in all three sort keys keep it.
    [[nodiscard]] static std::string write(std::span<const OwnedItem> items,
                                           const util::TimeZone& zone);
    /// "cartavo-own-" + the date of `now` in `zone` + ".csv".
    [[nodiscard]] static std::string fileName(util::Instant now, const util::TimeZone& zone);
    /// One line without its line end: each cell guarded against formulas, then quoted (quotes
    /// doubled) when it holds a comma, a quote, CR or LF; joined with ",".
    [[nodiscard]] static std::string csvRow(std::span<const std::string> cells);
};

}  // namespace cartavo::domain
