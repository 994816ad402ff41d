#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/OwnedItem.h"

namespace cartavo::domain {

/// The headline of the collection in one currency. Amounts in other currencies count as
/// unvalued; nothing is converted.
struct OwnSummary {
    std::string currency;
    /// Total value of the items valued in `currency`.
    int64_t totalValueCents = 0;
    /// Owned items (entries), valued or not.
    int32_t itemCount = 0;
    /// Copies over all items, valued or not.
    int32_t copyCount = 0;
    /// Items without a value in `currency`.
    int32_t unvaluedCount = 0;
    /// Value minus price paid over the items that have both in `currency`; none when none has.
    std::optional<int64_t> gainCents;

    /// The summary shown before the collection has been read.
    [[nodiscard]] static OwnSummary empty(std::string_view currency);

    /// The summary of `items` in `currency`. Totals are taken exactly and clamped to the range of
    /// their type, so absurd amounts cannot overflow.
    [[nodiscard]] static OwnSummary of(const std::vector<OwnedItem>& items,
                                       std::string_view currency);

    bool operator==(const OwnSummary&) const = default;
};

}  // namespace cartavo::domain
