#include "domain/usecase/ObserveActiveLotUseCase.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "util/CheckedMath.h"
#include "util/concurrent/Combine.h"

namespace cartavo::domain {

util::Flow<std::optional<LotSummary>> ObserveActiveLotUseCase::invoke() const {
    return util::combine(lots_.observeActiveLotStart(), history_.observeAll(),
                         settings_.observeMarket(), lots_.observeAskingPrice(), &summarize);
}

std::optional<LotSummary> ObserveActiveLotUseCase::summarize(
    const std::optional<util::Instant>& start, const std::vector<ScannedGame>& scans, Market market,
    const std::optional<LotAsking>& asking) {
    if (!start) return std::nullopt;
    const MarketProperties& props = properties(market);
    const PricingPolicy policy = pricingPolicy(market);

    LotSummary summary{.startedAt = *start, .currency = std::string(props.currency)};
    std::copy_if(scans.begin(), scans.end(), std::back_inserter(summary.games),
                 [&](const ScannedGame& scan) { return scan.scannedAt >= *start; });
    std::stable_sort(
        summary.games.begin(), summary.games.end(),
        [](const ScannedGame& a, const ScannedGame& b) { return a.scannedAt > b.scannedAt; });

    int32_t priced = 0;
    for (const ScannedGame& game : summary.games) {
        if (!game.priceSnapshot || game.priceSnapshot->currency != props.currency) continue;
        const int64_t cents = game.priceSnapshot->cents;
        ++priced;
        summary.totalCents = util::saturatingAdd(summary.totalCents, cents);
        const int64_t fee = util::roundHalfUp(policy.feeRate * static_cast<double>(cents));
        const int64_t net =
            util::saturatingSub(util::saturatingSub(cents, policy.fixedFeeCents), fee);
        summary.payoutCents = util::saturatingAdd(summary.payoutCents, std::max<int64_t>(0, net));
    }
    summary.unpricedCount = static_cast<int32_t>(summary.games.size()) - priced;
    if (asking && asking->currency == props.currency) summary.askingCents = asking->cents;
    return summary;
}

}  // namespace cartavo::domain
