#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/model/ScannedGame.h"
#include "util/CheckedMath.h"
#include "util/time/Instant.h"

namespace cartavo::domain {

/// What the lot screen shows: the games scanned since the lot started and their totals in the
/// current market's currency.
struct LotSummary {
    util::Instant startedAt;
    /// The scans made since `startedAt`, newest first.
    std::vector<ScannedGame> games;
    /// Sum of the games' last prices in `currency`.
    int64_t totalCents = 0;
    /// What selling the priced games would pay out after the market's fees.
    int64_t payoutCents = 0;
    /// Games without a last price in `currency`.
    int32_t unpricedCount = 0;
    std::string currency;
    /// The asking price when one is set in `currency`.
    std::optional<int64_t> askingCents;

    /// Payout minus asking price (positive when the payout exceeds it); none without an asking
    /// price. Saturates at the limits.
    [[nodiscard]] std::optional<int64_t> marginCents() const noexcept {
        if (!askingCents) return std::nullopt;
        return util::saturatingSub(payoutCents, *askingCents);
    }

    bool operator==(const LotSummary&) const = default;
};

}  // namespace cartavo::domain
