#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "domain/model/LookupResult.h"

namespace cartavo::presentation {

/// A console of the catalog: its platform key and its display name.
using Console = std::pair<std::string, std::string>;

/// The title search as the user set it: the field exactly as typed (not trimmed) and the console
/// filter's platform key, none for all consoles.
struct LookUpQuery {
    std::string text;
    std::optional<std::string> console;
    bool operator==(const LookUpQuery&) const = default;
};

/// Nothing is searched: the query's text is blank.
struct LookUpIdle {
    bool operator==(const LookUpIdle&) const = default;
};

/// The answer for exactly `query`: the catalog's hits in its order, and those the user owns.
struct LookUpFound {
    LookUpQuery query;
    std::vector<domain::LookupResult> results;
    std::set<std::size_t> owned;  ///< indexes into `results`
    bool operator==(const LookUpFound&) const = default;
};

using LookUpResults = std::variant<LookUpIdle, LookUpFound>;

/// The chips under the search field and every console of the catalog, for the chooser.
struct ConsoleChips {
    std::vector<Console> shown;
    std::vector<Console> all;
    bool operator==(const ConsoleChips&) const = default;
};

[[nodiscard]] bool isBlank(std::string_view text) noexcept;

/// "LookUpQuery(text=mar, console=snes)"; for logs only.
[[nodiscard]] std::string toString(const LookUpQuery& q);
/// "Idle", or "Found(query=..., results=[...], owned=[...])"; for logs only.
[[nodiscard]] std::string toString(const LookUpResults& r);
/// "ConsoleChips(shown=[snes], all=[nes, snes])"; for logs only.
[[nodiscard]] std::string toString(const ConsoleChips& c);

}  // namespace cartavo::presentation
