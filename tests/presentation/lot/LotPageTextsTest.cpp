#include "presentation/lot/LotPageTexts.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <chrono>
#include <string>

#include "i18n/Strings.h"
#include "presentation/lot/LotPageFixture.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;

domain::ScannedGame priced(const char* title, int64_t cents, const char* currency) {
    return {.recognizedGame = {.title = title, .platform = "Super Nintendo"},
            .priceSnapshot = domain::PriceSnapshot{.cents = cents, .currency = currency}};
}

domain::ScannedGame unpriced(const char* title, const char* platform = "Super Nintendo") {
    return {.recognizedGame = {.title = title, .platform = platform}};
}

// The lot page's view model showing `games`, in English for the US.
struct ViewOfLot {
    explicit ViewOfLot(const std::vector<domain::ScannedGame>& games) : page(true, games) {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        view.setMarketName(QStringLiteral("US"));
        page.pass(0ms);
    }
    [[nodiscard]] const LotTotalsTexts& totals() const { return view.totals(); }

    LotPage page;
    LotSummaryViewModel& view = *page.viewModel;
};

// Prices in another currency than the lot's show as they are, yet count as unpriced; a game
// without a price is pending only while its scan waits for one.
TEST(LotPageTextsTest, RowsAndCountsTellPricedPendingAndUnpricedApart) {
    ViewOfLot lot({priced("Chrono Trigger", 4500, "USD"), priced("Secret of Mana", 2000, "EUR"),
                   unpriced("Earthbound"), unpriced("Sonic", "Sega Genesis")});
    const std::vector<int64_t>& ids = lot.page.ids;
    lot.page.awaiting.put({ids[1], ids[2]});
    lot.page.pass(0ms);

    struct Row {
        int64_t id;
        const char* price;
    };
    const std::vector<LotGameRow>& rows = lot.view.games()->rows();
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows.front().title, "Sonic") << "newest first";
    for (const Row& row : {Row{ids[0], "$45.00"}, Row{ids[1], "€20.00"},
                           Row{ids[2], "Price pending"}, Row{ids[3], "not priced"}}) {
        const auto at = std::ranges::find(rows, row.id, &LotGameRow::id);
        ASSERT_NE(at, rows.end());
        EXPECT_EQ(at->price.toStdString(), row.price) << at->title.toStdString();
    }
    // The console as the market in effect writes it.
    EXPECT_EQ(rows.front().console, "Sega Genesis");
    lot.view.setMarketName(QStringLiteral("GERMANY"));
    EXPECT_EQ(lot.view.games()->rows().front().console, "Sega Mega Drive");
    lot.view.setMarketName(QStringLiteral("US"));

    EXPECT_EQ(lot.totals().gameCount, "4 games");
    EXPECT_EQ(lot.totals().total, "$45.00");
    // Three unpriced in dollars, one of them waiting: one pending line, two not priced.
    EXPECT_EQ(lot.totals().pending.toStdString(),
              "1 waiting for a price \u2014 priced when the connection is back.");
    EXPECT_EQ(lot.totals().unpriced.toStdString(),
              "2 not priced yet \u2014 open a game to look up its price.");

    // Once nothing waits, every unpriced game is counted as such and no pending line shows.
    lot.page.awaiting.put({});
    lot.page.pass(0ms);
    EXPECT_EQ(lot.totals().pending, "");
    EXPECT_EQ(lot.totals().unpriced.toStdString(),
              "3 not priced yet \u2014 open a game to look up its price.");
}

TEST(LotPageTextsTest, TheAskingPriceAndItsDeal) {
    ViewOfLot lot({priced("Chrono Trigger", 4500, "USD")});
    EXPECT_FALSE(lot.totals().hasAsking);
    EXPECT_EQ(lot.view.editableAsking(), "");
    EXPECT_EQ(lot.totals().deal, "");

    lot.view.saveAsking(QVariant(qint64(12300)));
    lot.page.pass(0ms);
    EXPECT_TRUE(lot.totals().hasAsking);
    EXPECT_EQ(lot.totals().asking, "$123.00");
    EXPECT_EQ(lot.view.editableAsking(), "123") << "whole amounts without decimals";
    EXPECT_TRUE(lot.totals().dealNegative) << "the payout of $45 stays below $123";
    EXPECT_FALSE(lot.totals().deal.isEmpty());

    lot.view.saveAsking(QVariant(qint64(0)));
    lot.page.pass(0ms);
    EXPECT_EQ(lot.page.lots.state().askingCents, 0) << "an asking price of nothing is one";
    EXPECT_FALSE(lot.totals().dealNegative);

    lot.view.saveAsking(QVariant());
    lot.page.pass(0ms);
    EXPECT_EQ(lot.page.lots.state().askingCents, std::nullopt) << "null removes it";
    EXPECT_FALSE(lot.totals().hasAsking);
}

// Nothing priced: no total, no payout and no deal from a sum of nothing; with one price the
// sum says how many games it covers.
TEST(LotPageTextsTest, TotalsAndDealSayHowManyArePricedWhileGamesLackAPrice) {
    ViewOfLot lot({unpriced("Earthbound"), unpriced("Sonic", "Sega Genesis")});
    lot.view.saveAsking(QVariant(qint64(4500)));
    lot.page.pass(0ms);
    EXPECT_EQ(lot.totals().total.toStdString(), "\u2014");
    EXPECT_EQ(lot.totals().caption, "total of suggested prices (0 of 2 games priced)");
    EXPECT_EQ(lot.totals().feesLine, "") << "no payout of nothing";
    EXPECT_EQ(lot.totals().deal,
              "Compared with the asking price once every game has a price (0 of 2 so far).");
    EXPECT_FALSE(lot.totals().dealNegative);

    ViewOfLot some({priced("Chrono Trigger", 4500, "USD"), unpriced("Earthbound")});
    EXPECT_EQ(some.totals().total, "$45.00");
    EXPECT_EQ(some.totals().caption, "total of suggested prices (1 of 2 games priced)");
    EXPECT_TRUE(some.totals().feesLine.startsWith(QString::fromUtf8("\u2248 $")));

    ViewOfLot all({priced("Chrono Trigger", 4500, "USD")});
    EXPECT_EQ(all.totals().caption, "total of suggested prices");
}

// A change of the streams that leaves every text as it was signals nothing: a priced game
// waiting for a price still shows its price.
TEST(LotPageTextsTest, TheTextsSignalOnlyWhenTheyChange) {
    ViewOfLot lot({priced("Chrono Trigger", 4500, "USD"), unpriced("Earthbound")});
    QSignalSpy totals(&lot.view, &LotSummaryViewModel::totalsChanged);
    QSignalSpy addition(&lot.view, &LotSummaryViewModel::additionChanged);
    QSignalSpy awaiting(&lot.view, &LotSummaryViewModel::awaitingPriceChanged);

    lot.page.awaiting.put({lot.page.ids[0]});
    lot.page.pass(0ms);
    ASSERT_EQ(awaiting.count(), 1);
    EXPECT_EQ(totals.count(), 0);
    EXPECT_EQ(addition.count(), 0);
    lot.view.setMarketName(QStringLiteral("US"));
    EXPECT_EQ(totals.count(), 0) << "the market in effect already";

    lot.page.awaiting.put({lot.page.ids[0], lot.page.ids[1]});
    lot.page.pass(0ms);
    EXPECT_EQ(totals.count(), 1) << "the unpriced game now waits";
    EXPECT_FALSE(lot.totals().pending.isEmpty());
    EXPECT_EQ(addition.count(), 0);
}

TEST(LotPageTextsTest, TypedAskingPrices) {
    const LotPage page(false);
    const LotSummaryViewModel& view = *page.viewModel;
    struct Typed {
        const char* text;
        QVariant cents;
    };
    for (const Typed& typed :
         {Typed{"", {}}, Typed{"   ", {}}, Typed{"abc", {}}, Typed{"0", qint64(0)},
          Typed{"123.45", qint64(12345)}, Typed{"$60", qint64(6000)}}) {
        EXPECT_EQ(view.parseAsking(QString::fromLatin1(typed.text)), typed.cents) << typed.text;
    }
}

// Each outcome shows once; one arriving while another shows waits for it.
TEST(LotPageTextsTest, EachOutcomeShowsOnceAndInTurn) {
    ViewOfLot lot({unpriced("Earthbound"), unpriced("Star Fox")});
    ASSERT_EQ(lot.view.addition().toAdd, 2);
    EXPECT_EQ(lot.view.addition().addLabel, "Add 2 games to Own");

    lot.view.addToOwn();
    lot.page.pass(1s);
    EXPECT_EQ(lot.view.message(), "Added 2 games to Own");
    EXPECT_EQ(lot.view.addition().toAdd, 0);
    EXPECT_TRUE(lot.view.addition().allInOwn);

    // A second outcome while the first still shows.
    lot.page.lots.calls().fail("markAddedToOwn", "disk full");
    lot.page.history.put(
        domain::ScannedGame{.recognizedGame = {.title = "Kirby", .platform = "Super Nintendo"},
                            .scannedAt = lot.page.time.now()});
    lot.page.pass(0ms);
    lot.view.addToOwn();
    lot.page.pass(1s);
    EXPECT_EQ(lot.view.message(), "Added 2 games to Own");
    lot.view.messageShown();
    EXPECT_EQ(lot.view.message(), "Couldn't add the lot to Own. Try again.");
    lot.view.messageShown();
    EXPECT_EQ(lot.view.message(), "");
}

}  // namespace
}  // namespace cartavo::presentation
