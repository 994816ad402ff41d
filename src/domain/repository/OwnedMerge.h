#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cartavo::domain {

/// What was paid for one copy, in its currency; no amount when it was not entered.
struct PricePaid {
    std::optional<int64_t> cents;
    std::string currency;

    bool operator==(const PricePaid&) const = default;
};

/// The price paid per copy of an owned item once copies merge into it: `heldQuantity` copies paid
/// `held` each, joined by `addedCopies` copies paid `added` each. The total paid must survive
/// the merge, so two known prices in one currency give their mean weighted by the copies
/// (negative counts weigh nothing), to the nearest cent with halves rounded up; the total then
/// differs from the sum by less than half a cent per copy. A price that is not known takes no
/// part; prices in two currencies are never converted, so the held one stays. With no price
/// known on either side the result has none, in the added copies' currency. Sums and products
/// are taken in 128 bits, so no amount can overflow.
[[nodiscard]] PricePaid mergePricePaid(const PricePaid& held, int64_t heldQuantity,
                                       const PricePaid& added, int64_t addedCopies);

}  // namespace cartavo::domain
