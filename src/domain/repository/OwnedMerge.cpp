#include "domain/repository/OwnedMerge.h"

#include <algorithm>

#include "util/CheckedMath.h"

namespace cartavo::domain {

using util::Int128;

namespace {

// floor(a / b) for b > 0.
Int128 floorDiv(Int128 a, Int128 b) {
    const Int128 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

PricePaid mergePricePaid(const PricePaid& held, int64_t heldQuantity, const PricePaid& added,
                         int64_t addedCopies) {
    if (!held.cents) return added.cents ? added : PricePaid{std::nullopt, added.currency};
    if (!added.cents || added.currency != held.currency) return held;
    const Int128 heldWeight = std::max<int64_t>(heldQuantity, 0);
    const Int128 addedWeight = std::max<int64_t>(addedCopies, 0);
    const Int128 weight = heldWeight + addedWeight;
    if (weight == 0) return held;
    const Int128 paid = heldWeight * *held.cents + addedWeight * *added.cents;
    // floor(paid / weight + 1/2): the mean lies between the two prices, so it fits.
    const Int128 mean = floorDiv(2 * paid + weight, 2 * weight);
    return PricePaid{util::saturatingNarrow(mean), held.currency};
}

}  // namespace cartavo::domain
