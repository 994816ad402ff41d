#pragma once

#include <optional>
#include <vector>

#include "domain/model/LotAsking.h"
#include "domain/model/LotSummary.h"
#include "domain/model/Market.h"
#include "domain/model/ScannedGame.h"
#include "domain/repository/LotRepository.h"
#include "domain/repository/ScannedGameRepository.h"
#include "domain/repository/SettingsRepository.h"
#include "util/concurrent/Flow.h"
#include "util/time/Instant.h"

namespace cartavo::domain {

/// The running lot's summary: the scans made since the lot started (newest first), their total
/// and payout after the market's fees in the market's currency, the unpriced count and the asking
/// price when it is in that currency; none while no lot runs.
///
/// invoke returns at once; the stream combines the lot's start, every scan, the market and the
/// asking price, emits once all four have, and again on every new value of any. A failure of one
/// of them ends it.
class ObserveActiveLotUseCase {
public:
    ObserveActiveLotUseCase(LotRepository& lots, ScannedGameRepository& history,
                            SettingsRepository& settings)
        : lots_(lots), history_(history), settings_(settings) {}

    [[nodiscard]] util::Flow<std::optional<LotSummary>> invoke() const;

private:
    /// The summary of one combination of the four values; none without a start.
    [[nodiscard]] static std::optional<LotSummary> summarize(
        const std::optional<util::Instant>& start, const std::vector<ScannedGame>& scans,
        Market market, const std::optional<LotAsking>& asking);

    LotRepository& lots_;
    ScannedGameRepository& history_;
    SettingsRepository& settings_;
};

}  // namespace cartavo::domain
