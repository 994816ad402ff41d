#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/model/ItemCondition.h"
#include "domain/model/Market.h"

namespace cartavo::domain {

/// The part of an owned item the user edits or supplies when adding a game.
struct OwnedCopy {
    ItemCondition condition = ItemCondition::LOOSE;
    int32_t quantity = 1;
    /// Price paid for one copy; none when not entered.
    std::optional<int64_t> pricePaidCents;
    /// None when empty.
    std::optional<std::string> notes;
    std::string pricePaidCurrency{LEGACY_CURRENCY};

    bool operator==(const OwnedCopy&) const = default;
};

}  // namespace cartavo::domain
