#pragma once

#include <cstdint>
#include <string>

namespace cartavo::data {

/// One row of `owned_value_history`: the value of one copy of an owned item on one local day
/// (`epochDay`). At most one row per item and day.
struct OwnedValueEntity {
    int64_t ownedItemId = 0;
    int64_t day = 0;
    int64_t valueCents = 0;
    /// When the value was taken, epoch milliseconds.
    int64_t valuedAt = 0;
    std::string currency = "USD";

    bool operator==(const OwnedValueEntity&) const = default;
};

/// "OwnedValueEntity(ownedItemId=1, day=..., valueCents=..., valuedAt=..., currency=USD)".
[[nodiscard]] std::string toString(const OwnedValueEntity& e);

}  // namespace cartavo::data
