#include "presentation/lot/LotDeal.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "i18n/Strings.h"

namespace cartavo::presentation {
namespace {

using Kind = LotDeal::Kind;

const i18n::AppStrings& english() {
    return i18n::Strings::forLanguage(domain::AppLanguage::ENGLISH, std::nullopt);
}

domain::LotSummary lot(int64_t payout, std::optional<int64_t> asking) {
    domain::LotSummary l;
    l.payoutCents = payout;
    l.totalCents = payout;
    l.currency = "USD";
    l.askingCents = asking;
    return l;
}

TEST(LotDealTest, ComparesThePayoutWithTheAskingPrice) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    const struct Case {
        const char* name;
        int64_t payout;
        int64_t asking;
        Kind kind;
        int64_t amount;
        std::optional<int32_t> percent;
    } cases[] = {
        {"more, 27.5 % rounds up", 7650, 6000, Kind::MORE, 1650, 28},
        {"less, 4.375 % rounds down", 7650, 8000, Kind::LESS, 350, 4},
        {"even", 7650, 7650, Kind::EVEN, 0, 0},
        {"an asking price of 0 has no percent", 500, 0, Kind::MORE, 500, std::nullopt},
        {"a huge share is capped", max, 1, Kind::MORE, max - 1,
         std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        const auto deal = lotDeal(lot(c.payout, c.asking), true);
        ASSERT_TRUE(deal.has_value()) << c.name;
        EXPECT_EQ(deal->kind, c.kind) << c.name;
        EXPECT_EQ(deal->amountCents, c.amount) << c.name;
        EXPECT_EQ(deal->percent, c.percent) << c.name;
        EXPECT_TRUE(deal->afterFees) << c.name;
    }
    EXPECT_EQ(lotDeal(lot(7650, std::nullopt), true), std::nullopt) << "no asking price";
    EXPECT_FALSE(lotDeal(lot(7650, 6000), false)->afterFees) << "a market without fees";
}

TEST(LotDealTest, TheDealLineNamesTheAmountAndPercentInTheLotsCurrency) {
    const i18n::OwnStrings& own = english().own();
    const auto more = *lotDeal(lot(7650, 6000), true);
    EXPECT_EQ(lotDealText(more, "USD", english()), own.dealMore("$16.50", 28, true));
    const auto less = *lotDeal(lot(7650, 8000), false);
    EXPECT_EQ(lotDealText(less, "USD", english()), own.dealLess("$3.50", 4, false));
    const auto even = *lotDeal(lot(7650, 7650), true);
    EXPECT_EQ(lotDealText(even, "USD", english()), own.dealEven(true));
    const auto free = *lotDeal(lot(500, 0), true);
    EXPECT_EQ(lotDealText(free, "USD", english()), own.dealMore("$5.00", std::nullopt, true));
}

domain::ScannedGame game(int64_t id, std::optional<std::string> priceCurrency) {
    domain::ScannedGame g;
    g.id = id;
    if (priceCurrency)
        g.priceSnapshot = domain::PriceSnapshot{.cents = 1000, .currency = *priceCurrency};
    return g;
}

// A payout that leaves games out says nothing about the lot: no verdict until each has a price,
// and a total of no priced game is no amount.
TEST(LotDealTest, WhileGamesLackAPriceNoVerdictIsMade) {
    domain::LotSummary l = lot(0, 4500);
    l.games = {game(1, std::nullopt), game(2, "EUR")};
    l.unpricedCount = 2;
    const auto none = lotDeal(l, true);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->kind, Kind::AWAITING);
    EXPECT_EQ(lotDealText(*none, "USD", english()),
              "Compared with the asking price once every game has a price (0 of 2 so far).");
    EXPECT_EQ(lotTotalText(l, english()), "\u2014");

    l.games.push_back(game(3, "USD"));
    l.totalCents = l.payoutCents = 1000;
    const auto some = lotDeal(l, false);
    ASSERT_TRUE(some.has_value());
    EXPECT_EQ(lotDealText(*some, "USD", english()),
              "Compared with the asking price once every game has a price (1 of 3 so far).");
    EXPECT_EQ(lotTotalText(l, english()), "$10.00") << "the priced games' sum";
    EXPECT_EQ(lotDeal(lot(0, std::nullopt), true), std::nullopt) << "no asking price, no deal";
    EXPECT_EQ(lotTotalText(lot(0, 4500), english()), "$0.00") << "a lot of no games";
}

TEST(LotDealTest, OnlyUnpricedGamesWaitForAPrice) {
    domain::LotSummary l = lot(0, std::nullopt);
    l.games = {game(1, std::nullopt), game(2, std::nullopt), game(3, "EUR"), game(4, "USD")};
    const std::set<int64_t> waiting = waitingForPrice(l, {1, 3, 4, 99});
    EXPECT_EQ(waiting, (std::set<int64_t>{1})) << "a price in another currency is no wait";
    EXPECT_EQ(lotRowPrice(l.games[0], waiting), LotRowPrice::PENDING);
    EXPECT_EQ(lotRowPrice(l.games[1], waiting), LotRowPrice::NOT_PRICED);
    EXPECT_EQ(lotRowPrice(l.games[2], waiting), LotRowPrice::PRICE);
}

TEST(LotDealTest, TheAddConfirmationExplainsWhatIsSaved) {
    const i18n::OwnStrings& own = english().own();
    using Texts = std::vector<std::string>;
    auto lotOf = [](int games, int unpriced, std::optional<int64_t> asking) {
        domain::LotSummary l = lot(0, asking);
        for (int i = 0; i < games; ++i) l.games.push_back(game(i + 1, "USD"));
        l.unpricedCount = unpriced;
        return l;
    };
    // Four to add, one without a price and one priced in another currency.
    const domain::LotToOwn fourToAdd{
        .toAdd = {game(1, "USD"), game(2, std::nullopt), game(3, "EUR"), game(4, "USD")},
        .alreadyOwned = 1};
    // A price in another currency still gives its copy the condition it was priced in.
    const domain::LotToOwn allWithAPrice{.toAdd = {game(1, "USD"), game(3, "EUR")}};
    const domain::LotToOwn noneWithAPrice{.toAdd = {game(2, std::nullopt), game(5, std::nullopt)}};
    const struct Case {
        const char* name;
        domain::LotSummary lot;
        domain::LotToOwn toOwn;
        Texts paragraphs;
    } cases[] = {
        {"asking price, some unpriced",
         lotOf(5, 2, 6000),
         fourToAdd,
         {std::string(own.addLotPaidSplit()), own.addLotUnpricedNoPaid(2),
          std::string(own.addLotConditionsMixed()), own.addLotAlreadyOwned(1)}},
        {"asking price, every game unpriced",
         lotOf(5, 5, 6000),
         domain::LotToOwn{.toAdd = fourToAdd.toAdd, .alreadyOwned = 0},
         {std::string(own.addLotPaidSplit()), std::string(own.addLotConditionsMixed())}},
        {"no asking price",
         lotOf(5, 2, std::nullopt),
         fourToAdd,
         {std::string(own.addLotNoAsking()), std::string(own.addLotConditionsMixed()),
          own.addLotAlreadyOwned(1)}},
        {"every game to add has a price",
         lotOf(2, 1, std::nullopt),
         allWithAPrice,
         {std::string(own.addLotNoAsking()), std::string(own.addLotConditions())}},
        {"no game to add has a price",
         lotOf(2, 2, 6000),
         noneWithAPrice,
         {std::string(own.addLotPaidSplit()), std::string(own.addLotConditionsUnpriced())}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addLotParagraphs(c.lot, c.toOwn, own), c.paragraphs) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::presentation
