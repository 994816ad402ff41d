/*
 * Totals a collection in one currency in a single pass over its items. Sums build up in 128-bit
 * integers and are narrowed just once, when the summary is filled in.
 */
#include "domain/model/OwnSummary.h"

#include <limits>

namespace cartavo::domain {
namespace {

using util::Int128;

int32_t clampToInt32(Int128 v) noexcept {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    if (v < lo) return lo;
    if (v > hi) return hi;
    return static_cast<int32_t>(v);
}

}  // namespace

OwnSummary OwnSummary::empty(std::string_view currency) {
    return OwnSummary{.currency = std::string(currency)};
}

OwnSummary OwnSummary::of(const std::vector<OwnedItem>& items, std::string_view currency) {
    Int128 total = 0;
    Int128 copies = 0;
    Int128 gain = 0;
    Int128 valued = 0;
    bool anyPaid = false;
    for (const OwnedItem& item : items) {
        copies += item.quantity;
        // Copies are added before this check, so items without a value in the currency still count
        // as copies but not towards value or gain.
        if (!item.isValuedIn(currency)) continue;
        ++valued;
        const Int128 value = static_cast<Int128>(*item.valueCents) * item.quantity;
        total += value;
        if (item.pricePaidCents && item.pricePaidCurrency == currency) {
            // Keeps a gain of exactly zero apart from having no purchase price to compare with.
            anyPaid = true;
            // Two copies worth 3000 each and bought at 2000 each add 6000 - 4000 = 2000.
            gain += value - static_cast<Int128>(*item.pricePaidCents) * item.quantity;
        }
    }
    const auto count = static_cast<Int128>(items.size());
    return OwnSummary{
        .currency = std::string(currency),
        .totalValueCents = util::saturatingNarrow(total),
        .itemCount = clampToInt32(count),
        .copyCount = clampToInt32(copies),
        .unvaluedCount = clampToInt32(count - valued),
        .gainCents = anyPaid ? std::optional<int64_t>(util::saturatingNarrow(gain)) : std::nullopt,
    };
}

}  // namespace cartavo::domain
