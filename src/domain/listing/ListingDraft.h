#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cartavo::domain {

/// A marketplace listing draft for one game, in the market's listing language.
struct ListingDraft {
    /// At most 80 UTF-16 code units.
    std::string title;
    /// The price given to the writer, unchanged.
    std::optional<int64_t> priceCents;
    /// Lines separated by line feeds.
    std::string description;
    /// The market's currency.
    std::string currency;

    bool operator==(const ListingDraft&) const = default;
};

}  // namespace cartavo::domain
