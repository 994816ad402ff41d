#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/ItemCondition.h"
#include "domain/model/Market.h"
#include "util/CheckedMath.h"
#include "util/time/Instant.h"

namespace cartavo::domain {

/// One entry of the collection: a game in one condition with its copies. Amounts are per copy,
/// each in its own currency; totals multiply by `quantity`.
struct OwnedItem {
    /// Assigned by storage.
    int64_t id = 0;
    std::string title;
    /// Console name as shown.
    std::string platform;
    /// Normalised console key of the catalog, when known.
    std::optional<std::string> platformKey;
    /// Region as recognised or entered, free text.
    std::optional<std::string> region;
    ItemCondition condition = ItemCondition::LOOSE;
    int32_t quantity = 1;
    /// Price paid for one copy, in `pricePaidCurrency`.
    std::optional<int64_t> pricePaidCents;
    std::optional<std::string> notes;
    /// The scan the item came from.
    std::optional<int64_t> scannedGameId;
    /// Location of the item's photo for display.
    std::optional<std::string> photoUri;
    std::optional<int64_t> igdbId;
    std::optional<std::string> coverImageId;
    std::optional<std::string> barcode;
    /// Current value of one copy, in `valueCurrency`; none while never valued.
    std::optional<int64_t> valueCents;
    /// When `valueCents` was last set.
    std::optional<util::Instant> valuedAt;
    util::Instant addedAt;
    std::string valueCurrency{LEGACY_CURRENCY};
    std::string pricePaidCurrency{LEGACY_CURRENCY};

    /// Has a value, in exactly this currency (case-sensitive).
    [[nodiscard]] bool isValuedIn(std::string_view currency) const noexcept {
        return valueCents.has_value() && valueCurrency == currency;
    }

    /// Price paid times quantity, whatever the currency; saturates rather than overflowing.
    [[nodiscard]] std::optional<int64_t> totalPaidCents() const noexcept {
        if (!pricePaidCents) return std::nullopt;
        return util::saturatingMul(*pricePaidCents, quantity);
    }

    /// Value times quantity, whatever the currency; saturates rather than overflowing.
    [[nodiscard]] std::optional<int64_t> totalValueCents() const noexcept {
        if (!valueCents) return std::nullopt;
        return util::saturatingMul(*valueCents, quantity);
    }

    bool operator==(const OwnedItem&) const = default;
};

}  // namespace cartavo::domain
