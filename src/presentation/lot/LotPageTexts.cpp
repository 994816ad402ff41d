/*
 * Assembles the finished texts of the lot page's summary card and of its add confirmation. Both
 * functions fetch the active strings on each call and return a plain value, so a caller refreshes
 * them by calling again and can compare old with new. Amounts and the deal's wording come from the
 * helpers of LotDeal and MoneyText; what is decided here is mainly which texts stay empty.
 */
#include "presentation/lot/LotPageTexts.h"

#include <optional>
#include <string>

#include "i18n/Strings.h"
#include "presentation/components/MoneyText.h"
#include "presentation/lot/LotDeal.h"

namespace cartavo::presentation {
namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LotTotalsTexts lotTotalsTexts(const domain::LotSummary& lot, int32_t waiting,
                              domain::Market market) {
    const i18n::AppStrings& strings = i18n::Strings::instance().current();
    const i18n::OwnStrings& own = strings.own();
    const bool feesApply = domain::chargesSellingFees(market);
    const int32_t priced = pricedCount(lot);
    const auto gameCount = static_cast<int32_t>(lot.games.size());
    LotTotalsTexts totals;
    totals.gameCount = qt(own.gameCount(gameCount));
    totals.total = qt(lotTotalText(lot, strings));
    // With five games, two of them unpriced, the caption speaks of 3 priced out of 5.
    totals.caption = lot.unpricedCount >= 1 ? qt(own.suggestedTotalPartial(priced, gameCount))
                                            : qt(own.suggestedTotal());
    // No payout of nothing: without a priced game the fees line only says there are none.
    if (!feesApply) {
        totals.feesLine = qt(own.noSellingFees());
    } else if (priced > 0 || lot.games.empty()) {
        // An empty lot lands here too and shows its payout; games without a single price leave
        // feesLine empty.
        totals.feesLine =
            qt(own.payoutAfterFees(formatPrice(lot.payoutCents, lot.currency, strings)));
    }
    totals.hasAsking = lot.askingCents.has_value();
    if (lot.askingCents) totals.asking = qt(formatPrice(*lot.askingCents, lot.currency, strings));
    totals.currency = qt(lot.currency);
    totals.currencySymbol = qt(currencySymbol(lot.currency));
    if (waiting >= 1) totals.pending = qt(own.pricesPending(waiting));
    // A game waiting for a price is counted as pending, not as unpriced.
    const int32_t unpriced = lot.unpricedCount - waiting;
    // Four unpriced games with one waiting give 3 here; when all of them wait, the text stays
    // empty.
    if (unpriced >= 1) totals.unpriced = qt(own.unpricedCount(unpriced));
    if (const std::optional<LotDeal> deal = lotDeal(lot, feesApply)) {
        totals.deal = qt(lotDealText(*deal, lot.currency, strings));
        // AWAITING and EVEN leave this false, so a missing comparison is not marked as a loss.
        totals.dealNegative = deal->kind == LotDeal::Kind::LESS;
    }
    return totals;
}

LotAddTexts lotAddTexts(const domain::LotSummary& lot, const domain::LotToOwn& toOwn) {
    const i18n::OwnStrings& own = i18n::Strings::instance().current().own();
    const auto toAdd = static_cast<int32_t>(toOwn.toAdd.size());
    // allInOwn also needs alreadyOwned above 0, so having nothing to add is not enough by itself.
    LotAddTexts texts{.known = true,
                      .toAdd = toAdd,
                      .allInOwn = toAdd == 0 && toOwn.alreadyOwned > 0,
                      .addLabel = qt(own.addLotToOwn(toAdd)),
                      .title = qt(own.addLotTitle(toAdd)),
                      .paragraphs = {}};
    for (const std::string& paragraph : addLotParagraphs(lot, toOwn, own)) {
        texts.paragraphs.append(qt(paragraph));
    }
    return texts;
}

}  // namespace cartavo::presentation
