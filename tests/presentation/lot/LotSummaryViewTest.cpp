#include "presentation/lot/LotSummaryView.h"

#include <gtest/gtest.h>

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

struct ViewOfLot {
    explicit ViewOfLot(const std::vector<domain::ScannedGame>& games) : page(true, games) {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        view.setViewModel(page.viewModel.get());
        view.setMarketName(QStringLiteral("US"));
        view.setObserved(true);
        page.pass(0ms);
    }
    [[nodiscard]] QString totals(const char* key) const {
        return view.totals().value(QString::fromLatin1(key)).toString();
    }

    LotPage page;
    LotSummaryView view;
};

// Prices in another currency than the lot's show as they are, yet count as unpriced; a game
// without a price is pending only while its scan waits for one.
TEST(LotSummaryViewTest, RowsAndCountsTellPricedPendingAndUnpricedApart) {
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

    EXPECT_EQ(lot.totals("gameCount"), "4 games");
    EXPECT_EQ(lot.totals("total"), "$45.00");
    // Three unpriced in dollars, one of them waiting: one pending line, two not priced.
    EXPECT_EQ(lot.totals("pending").toStdString(),
              "1 waiting for a price \u2014 priced when the connection is back.");
    EXPECT_EQ(lot.totals("unpriced").toStdString(),
              "2 not priced yet \u2014 open a game to look up its price.");

    // Once nothing waits, every unpriced game is counted as such and no pending line shows.
    lot.page.awaiting.put({});
    lot.page.pass(0ms);
    EXPECT_EQ(lot.totals("pending"), "");
    EXPECT_EQ(lot.totals("unpriced").toStdString(),
              "3 not priced yet \u2014 open a game to look up its price.");
}

TEST(LotSummaryViewTest, TheAskingPriceAndItsDeal) {
    ViewOfLot lot({priced("Chrono Trigger", 4500, "USD")});
    EXPECT_FALSE(lot.view.totals().value("hasAsking").toBool());
    EXPECT_EQ(lot.view.editableAsking(), "");
    EXPECT_EQ(lot.totals("deal"), "");

    lot.view.setAskingPrice(QVariant(qint64(12300)));
    lot.page.pass(0ms);
    EXPECT_TRUE(lot.view.totals().value("hasAsking").toBool());
    EXPECT_EQ(lot.totals("asking"), "$123.00");
    EXPECT_EQ(lot.view.editableAsking(), "123") << "whole amounts without decimals";
    EXPECT_TRUE(lot.view.totals().value("dealNegative").toBool())
        << "the payout of $45 stays below $123";
    EXPECT_FALSE(lot.totals("deal").isEmpty());

    lot.view.setAskingPrice(QVariant(qint64(0)));
    lot.page.pass(0ms);
    EXPECT_EQ(lot.page.lots.state().askingCents, 0) << "an asking price of nothing is one";
    EXPECT_FALSE(lot.view.totals().value("dealNegative").toBool());

    lot.view.setAskingPrice(QVariant());
    lot.page.pass(0ms);
    EXPECT_EQ(lot.page.lots.state().askingCents, std::nullopt) << "null removes it";
    EXPECT_FALSE(lot.view.totals().value("hasAsking").toBool());
}

// Nothing priced: no total, no payout and no deal from a sum of nothing; with one price the
// sum says how many games it covers.
TEST(LotSummaryViewTest, TotalsAndDealSayHowManyArePricedWhileGamesLackAPrice) {
    ViewOfLot lot({unpriced("Earthbound"), unpriced("Sonic", "Sega Genesis")});
    lot.view.setAskingPrice(QVariant(qint64(4500)));
    lot.page.pass(0ms);
    EXPECT_EQ(lot.totals("total").toStdString(), "\u2014");
    EXPECT_EQ(lot.totals("caption"), "total of suggested prices (0 of 2 games priced)");
    EXPECT_EQ(lot.totals("feesLine"), "") << "no payout of nothing";
    EXPECT_EQ(lot.totals("deal"),
              "Compared with the asking price once every game has a price (0 of 2 so far).");
    EXPECT_FALSE(lot.view.totals().value("dealNegative").toBool());

    ViewOfLot some({priced("Chrono Trigger", 4500, "USD"), unpriced("Earthbound")});
    EXPECT_EQ(some.totals("total"), "$45.00");
    EXPECT_EQ(some.totals("caption"), "total of suggested prices (1 of 2 games priced)");
    EXPECT_TRUE(some.totals("feesLine").startsWith(QString::fromUtf8("\u2248 $")));

    ViewOfLot all({priced("Chrono Trigger", 4500, "USD")});
    EXPECT_EQ(all.totals("caption"), "total of suggested prices");
}

TEST(LotSummaryViewTest, TypedAskingPrices) {
    const LotSummaryView view;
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

// Each outcome is taken from the view model before it shows, so it shows once; one arriving
// while another shows waits for it.
TEST(LotSummaryViewTest, EachOutcomeShowsOnceAndInTurn) {
    ViewOfLot lot({unpriced("Earthbound"), unpriced("Star Fox")});
    ASSERT_EQ(lot.view.toOwn().value("toAdd").toInt(), 2);
    EXPECT_EQ(lot.view.toOwn().value("addLabel").toString(), "Add 2 games to Own");

    lot.view.addToOwn();
    lot.page.pass(1s);
    EXPECT_EQ(lot.view.message(), "Added 2 games to Own");
    EXPECT_FALSE(lot.page.viewModel->addResult().has_value());
    EXPECT_EQ(lot.view.toOwn().value("toAdd").toInt(), 0);
    EXPECT_TRUE(lot.view.toOwn().value("allInOwn").toBool());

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

TEST(LotSummaryViewTest, WithoutAViewModelThePageHasNoLotAndItsCallsDoNothing) {
    auto page = std::make_unique<LotPage>();
    LotSummaryView view;
    view.setViewModel(page->viewModel.get());
    page->pass(0ms);
    EXPECT_TRUE(view.hasLot());
    page->viewModel.reset();
    EXPECT_FALSE(view.hasLot());
    EXPECT_TRUE(view.totals().isEmpty()) << "the lot it showed goes with it";
    EXPECT_EQ(view.games()->count(), 0);
    view.addToOwn();
    view.endLot();
    view.setAskingPrice(QVariant(qint64(100)));
    EXPECT_EQ(page->lots.state().askingCents, std::nullopt);
}

}  // namespace
}  // namespace cartavo::presentation
