#include "domain/usecase/AddLotToOwnUseCase.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "domain/model/AskingShares.h"
#include "domain/model/OwnedCopy.h"
#include "util/concurrent/Combine.h"

namespace cartavo::domain {

util::Flow<std::optional<LotToOwn>> AddLotToOwnUseCase::observe(
    const util::Flow<std::optional<LotSummary>>& lot) const {
    return util::combine(
        lot, lots_.observeAddedToOwn(), owned_.observeAll(),
        [](const std::optional<LotSummary>& summary, const std::set<int64_t>& added,
           const std::vector<OwnedItem>& items) -> std::optional<LotToOwn> {
            if (!summary) return std::nullopt;
            std::set<int64_t> handled = added;
            for (const OwnedItem& item : items) {
                if (item.scannedGameId) handled.insert(*item.scannedGameId);
            }
            LotToOwn split;
            for (const ScannedGame& game : summary->games) {
                if (handled.contains(game.id)) {
                    ++split.alreadyOwned;
                } else {
                    split.toAdd.push_back(game);
                }
            }
            return split;
        });
}

int32_t AddLotToOwnUseCase::invoke(const LotSummary& lot) const {
    const util::Flow<std::optional<LotSummary>> only(
        [&lot](const util::Emitter<std::optional<LotSummary>>& out) { out.emit(lot); });
    const std::optional<LotToOwn> pending = observe(only).first();
    std::vector<ScannedGame> toAdd = pending ? pending->toAdd : std::vector<ScannedGame>{};

    // Split over the whole lot, so scans owned already keep their part out of the others' prices.
    const std::optional<AskingShares> shares =
        lot.askingCents ? std::optional(shareOfAsking(*lot.askingCents, lot.games, lot.currency))
                        : std::nullopt;
    std::stable_sort(toAdd.begin(), toAdd.end(), [](const ScannedGame& a, const ScannedGame& b) {
        return a.scannedAt < b.scannedAt;
    });

    for (const ScannedGame& scan : toAdd) {
        const std::optional<PriceSnapshot>& snapshot = scan.priceSnapshot;
        const OwnedCopy copy{
            .condition = snapshot ? snapshot->condition
                                  : scan.detectedCondition.value_or(ItemCondition::LOOSE),
            .quantity = 1,
            .pricePaidCents = shares ? shares->get(scan.id) : std::nullopt,
            .pricePaidCurrency = lot.currency};
        const std::optional<int64_t> value = snapshot && snapshot->currency == lot.currency
                                                 ? std::optional(snapshot->cents)
                                                 : std::nullopt;
        const std::optional<std::string> cover = findCover_.invoke(scan.recognizedGame);
        // Marked before it is added: a copy merged into an item of the same game leaves no link
        // to its scan, so the mark is all that keeps a repeated run from adding it again.
        lots_.markAddedToOwn({scan.id});
        try {
            (void)owned_.addFromScan(scan.id, copy, value, std::nullopt, cover, lot.currency);
        } catch (...) {
            // addFromScan wrote nothing (it is one atomic step): the scan is still to add.
            lots_.unmarkAddedToOwn({scan.id});
            throw;
        }
    }
    return static_cast<int32_t>(toAdd.size());
}

}  // namespace cartavo::domain
