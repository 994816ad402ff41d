/*
 * Turns a lot's figures into what the lot page says about them: the total, the comparison of
 * payout and asking price, the state of a row's price and the paragraphs confirming an add.
 * lotDeal decides on numbers alone and lotDealText words the result, so the decision does not
 * depend on a language. waitingForPrice yields the ids that lotRowPrice then looks up. No state is
 * kept between calls.
 */
#include "presentation/lot/LotDeal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "presentation/components/MoneyText.h"

namespace cartavo::presentation {

int32_t pricedCount(const domain::LotSummary& lot) {
    return std::max(static_cast<int32_t>(lot.games.size()) - lot.unpricedCount, 0);
}

std::string lotTotalText(const domain::LotSummary& lot, const i18n::AppStrings& strings) {
    // An empty lot skips the dash and shows its formatted total.
    if (!lot.games.empty() && pricedCount(lot) == 0) return std::string(NO_AMOUNT);
    return formatPrice(lot.totalCents, lot.currency, strings);
}

std::optional<LotDeal> lotDeal(const domain::LotSummary& lot, bool feesApply) {
    const std::optional<int64_t> margin = lot.marginCents();
    // Both checks are needed, as the margin and the asking price are dereferenced below.
    if (!margin || !lot.askingCents) return std::nullopt;
    LotDeal deal;
    if (lot.unpricedCount >= 1) {
        deal.kind = LotDeal::Kind::AWAITING;
        deal.afterFees = feesApply;
        deal.pricedCount = pricedCount(lot);
        deal.gameCount = static_cast<int32_t>(lot.games.size());
        // On this path amountCents stays 0 and percent stays empty, so neither means anything for
        // AWAITING.
        return deal;
    }
    deal.kind = *margin > 0 ? LotDeal::Kind::MORE
                            : (*margin < 0 ? LotDeal::Kind::LESS : LotDeal::Kind::EVEN);
    // The margin saturates, so its magnitude always fits once the minimum is mapped to the max.
    deal.amountCents = *margin == std::numeric_limits<int64_t>::min()
                           ? std::numeric_limits<int64_t>::max()
                           : std::llabs(*margin);
    deal.afterFees = feesApply;
    // An asking price of 0 would divide by zero, so percent stays empty. An amount of 125 against
    // an asking price of 1000 gives 12.5, which floor(12.5 + 0.5) turns into 13.
    if (*lot.askingCents >= 1) {
        const double share =
            static_cast<double>(deal.amountCents) * 100.0 / static_cast<double>(*lot.askingCents);
        const double rounded = std::floor(share + 0.5);
        // Converting a double beyond the int32_t range is undefined, so the value is capped first:
        // 3000000000 cents against 1 cent ends as 2147483647.
        deal.percent = rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())
                           ? std::numeric_limits<int32_t>::max()
                           : static_cast<int32_t>(rounded);
    }
    return deal;
}

std::string lotDealText(const LotDeal& deal, const std::string& currency,
                        const i18n::AppStrings& strings) {
    const i18n::OwnStrings& own = strings.own();
    const std::string amount = formatPrice(deal.amountCents, currency, strings);
    switch (deal.kind) {
        case LotDeal::Kind::MORE: return own.dealMore(amount, deal.percent, deal.afterFees);
        case LotDeal::Kind::LESS: return own.dealLess(amount, deal.percent, deal.afterFees);
        case LotDeal::Kind::AWAITING:
            return own.dealAwaitingPrices(deal.pricedCount, deal.gameCount);
        case LotDeal::Kind::EVEN: break;
    }
    return own.dealEven(deal.afterFees);
}

std::set<int64_t> waitingForPrice(const domain::LotSummary& lot,
                                  const std::set<int64_t>& awaitingPrice) {
    std::set<int64_t> waiting;
    for (const domain::ScannedGame& game : lot.games) {
        // A snapshot in another currency also rules a game out here, although the lot counts that
        // game as unpriced.
        if (!game.priceSnapshot && awaitingPrice.contains(game.id)) waiting.insert(game.id);
    }
    return waiting;
}

LotRowPrice lotRowPrice(const domain::ScannedGame& game, const std::set<int64_t>& waiting) {
    if (game.priceSnapshot) return LotRowPrice::PRICE;
    return waiting.contains(game.id) ? LotRowPrice::PENDING : LotRowPrice::NOT_PRICED;
}

std::vector<std::string> addLotParagraphs(const domain::LotSummary& lot,
                                          const domain::LotToOwn& toOwn,
                                          const i18n::OwnStrings& own) {
    int32_t unpricedToAdd = 0;
    // A copy takes the condition of its game's price, whatever its currency; without one, the
    // condition the scan found.
    std::size_t withoutSnapshot = 0;
    // With three games to add to a USD lot, one without a snapshot and one priced in EUR,
    // unpricedToAdd ends at 2 and withoutSnapshot at 1, which picks the mixed paragraph.
    for (const domain::ScannedGame& game : toOwn.toAdd) {
        if (!game.priceSnapshot || game.priceSnapshot->currency != lot.currency) ++unpricedToAdd;
        if (!game.priceSnapshot) ++withoutSnapshot;
    }
    std::vector<std::string> paragraphs;
    if (lot.askingCents) {
        paragraphs.emplace_back(own.addLotPaidSplit());
        // When no game of the lot has a price, the paragraph counting the unpriced ones is left
        // out.
        const bool somePriced = static_cast<std::size_t>(lot.unpricedCount) < lot.games.size();
        if (somePriced && unpricedToAdd >= 1)
            paragraphs.push_back(own.addLotUnpricedNoPaid(unpricedToAdd));
    } else {
        paragraphs.emplace_back(own.addLotNoAsking());
    }
    // Testing for 0 first matters when nothing is to be added: both counts are 0 then, and the
    // plain conditions paragraph is chosen.
    if (withoutSnapshot == 0) {
        paragraphs.emplace_back(own.addLotConditions());
    } else if (withoutSnapshot == toOwn.toAdd.size()) {
        paragraphs.emplace_back(own.addLotConditionsUnpriced());
    } else {
        paragraphs.emplace_back(own.addLotConditionsMixed());
    }
    if (toOwn.alreadyOwned >= 1) paragraphs.push_back(own.addLotAlreadyOwned(toOwn.alreadyOwned));
    return paragraphs;
}

}  // namespace cartavo::presentation
