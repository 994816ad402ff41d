#pragma once

#include <cstdint>
#include <string>

#include "domain/model/ItemCondition.h"
#include "util/time/Instant.h"

namespace cartavo::domain {

/// The last price found for a scan, kept on the scan so that lists need not ask the sources.
struct PriceSnapshot {
    int64_t cents = 0;
    /// The condition the price is for.
    ItemCondition condition = ItemCondition::LOOSE;
    util::Instant pricedAt;
    /// ISO 4217 code of `cents`.
    std::string currency;

    bool operator==(const PriceSnapshot&) const = default;
};

/// "PriceSnapshot(cents=..., condition=..., pricedAt=2025-03-06T23:30:00Z, currency=...)".
[[nodiscard]] std::string toString(const PriceSnapshot& s);

}  // namespace cartavo::domain
