#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/model/LotSummary.h"
#include "domain/model/ScannedGame.h"
#include "domain/usecase/LotToOwn.h"
#include "i18n/AppStrings.h"
#include "i18n/own/OwnStrings.h"

namespace cartavo::presentation {

/// How the payout of selling the lot's games one by one compares with the asking price, or that
/// no comparison is made while some games lack a price in the lot's currency (AWAITING: the
/// payout leaves them out, so it says nothing about the lot).
struct LotDeal {
    enum class Kind : uint8_t { MORE, LESS, EVEN, AWAITING };
    Kind kind = Kind::EVEN;
    /// |payout − asking|.
    int64_t amountCents = 0;
    /// The amount as a whole percentage of the asking price, halves rounded up; none when the
    /// asking price is 0.
    std::optional<int32_t> percent;
    bool afterFees = false;
    /// AWAITING only: how many of the lot's games have a price, of how many.
    int32_t pricedCount = 0;
    int32_t gameCount = 0;
    bool operator==(const LotDeal&) const = default;
};

/// The deal of a lot with an asking price; none without one. Pure.
[[nodiscard]] std::optional<LotDeal> lotDeal(const domain::LotSummary& lot, bool feesApply);

/// The deal line in the active language, the amount formatted in the lot's currency.
[[nodiscard]] std::string lotDealText(const LotDeal& deal, const std::string& currency,
                                      const i18n::AppStrings& strings);

/// How many of the lot's games have a price in the lot's currency.
[[nodiscard]] int32_t pricedCount(const domain::LotSummary& lot);

/// The lot's total as the card shows it: the sum, or a dash when games are there and none has a
/// price (a sum of nothing is no value).
[[nodiscard]] std::string lotTotalText(const domain::LotSummary& lot,
                                       const i18n::AppStrings& strings);

/// The lot's games without a price snapshot whose scan waits for a price.
[[nodiscard]] std::set<int64_t> waitingForPrice(const domain::LotSummary& lot,
                                                const std::set<int64_t>& awaitingPrice);

/// What the price column of a lot's row shows.
enum class LotRowPrice : uint8_t { PRICE, PENDING, NOT_PRICED };
[[nodiscard]] LotRowPrice lotRowPrice(const domain::ScannedGame& game,
                                      const std::set<int64_t>& waiting);

/// The paragraphs of the confirmation that adds a lot to the collection, in order.
[[nodiscard]] std::vector<std::string> addLotParagraphs(const domain::LotSummary& lot,
                                                        const domain::LotToOwn& toOwn,
                                                        const i18n::OwnStrings& own);

}  // namespace cartavo::presentation
