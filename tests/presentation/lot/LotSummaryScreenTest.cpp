// The lot page over its real view model and a navigator of its own, in a window: what the user
// does there and where going back leaves them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>
#include <vector>

#include "i18n/Strings.h"
#include "presentation/ScreenInWindow.h"
#include "presentation/lot/LotPageFixture.h"
#include "presentation/navigation/NavigatorModel.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;

QList<QQuickItem*> itemsUnder(QQuickItem* root) {
    QList<QQuickItem*> out{root};
    for (QQuickItem* child : root->childItems()) out.append(itemsUnder(child));
    return out;
}

struct LotScreen {
    LotScreen(LotPage& lotPage, Navigator& navigator, uint64_t pageKey)
        : page(lotPage), model(navigator, nullptr) {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        root = showScreen(engine, window, "LotSummaryScreen",
                          {{QStringLiteral("viewModel"), QVariant::fromValue(page.viewModel.get())},
                           {QStringLiteral("navigator"), QVariant::fromValue(&model)},
                           {QStringLiteral("pageKey"), static_cast<qint64>(pageKey)}});
        settle();
    }
    void settle() {
        for (int round = 0; round < 5; ++round) {
            page.pass(0ms);
            QCoreApplication::processEvents();
        }
    }
    /// The item of this name anywhere in the window, popups included; null when none.
    [[nodiscard]] QQuickItem* item(const char* name) {
        for (QQuickItem* at : itemsUnder(window.contentItem())) {
            if (at->objectName() == QLatin1String(name)) return at;
        }
        return nullptr;
    }
    [[nodiscard]] bool dialogShows(const char* name) const {
        const auto* dialog = root->findChild<QObject*>(QString::fromLatin1(name));
        return dialog != nullptr && dialog->property("visible").toBool();
    }
    /// Whether the dialog has gone, once its closing fade has run.
    [[nodiscard]] bool dialogGone(const char* name) const {
        return QTest::qWaitFor([&] { return !dialogShows(name); }, 2000);
    }
    void click(const char* name) {
        QQuickItem* at = item(name);
        ASSERT_NE(at, nullptr) << name;
        ASSERT_TRUE(at->isVisible() && at->isEnabled()) << name;
        QMetaObject::invokeMethod(at, "clicked");
        settle();
    }

    LotPage& page;
    NavigatorModel model;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

// The page closes itself once its lot has ended, whatever stands above or below it: in two
// panes the price page beside it stays open.
TEST(LotSummaryScreenTest, EndingTheLotClosesTheLotPageOnly) {
    struct Case {
        const char* name;
        bool priceBeside;
    };
    for (const Case c : {Case{"one pane", false}, Case{"two panes, a price page beside", true}}) {
        LotPage page;
        Navigator navigator(true);
        navigator.goTo(Screen::LotSummary{});
        const uint64_t key = navigator.backStackEntries().back().key;
        if (c.priceBeside) navigator.goTo(Screen::ScannedGameDetail{page.ids[0]});
        const std::vector<Screen> opened = navigator.backStack();
        LotScreen screen(page, navigator, key);

        screen.click("endLotAction");
        EXPECT_TRUE(screen.dialogShows("endLotDialog")) << c.name;
        QMetaObject::invokeMethod(screen.item("confirmEndLot"), "clicked");
        EXPECT_EQ(navigator.backStack(), opened) << c.name << ": not before the lot has gone";
        screen.settle();

        std::vector<Screen> left{Screen::Scanner{}};
        if (c.priceBeside) left.emplace_back(Screen::ScannedGameDetail{page.ids[0]});
        EXPECT_EQ(navigator.backStack(), left) << c.name;
        EXPECT_FALSE(page.lots.state().startedAtMillis.has_value()) << c.name;
        EXPECT_TRUE(screen.dialogGone("endLotDialog")) << c.name;
    }
}

TEST(LotSummaryScreenTest, WithoutALotThePageSaysSoAndStays) {
    // Where lots start: the Scan tab, or the Search tab on a machine without a camera.
    for (const bool camera : {true, false}) {
        LotPage page(false);
        Navigator navigator(camera);
        navigator.goTo(Screen::LotSummary{});
        LotScreen screen(page, navigator, navigator.backStackEntries().back().key);
        ASSERT_NE(screen.item("noLot"), nullptr);
        EXPECT_TRUE(screen.item("noLot")->isVisible());
        EXPECT_EQ(screen.item("noLot")->property("text").toString(),
                  camera ? "No lot in progress. Tap \"Start lot\" on the Scan tab, then scan each "
                           "game."
                         : "No lot in progress. Tap \"Start lot\" on the Search tab, then choose "
                           "each game's photo.");
        EXPECT_FALSE(screen.item("endLotAction")->isVisible());
        EXPECT_EQ(navigator.backStack().size(), 2U);
    }
}

// A lot of games without a price, with an asking price: the card shows no sum of nothing and no
// verdict, and the add question no condition they were priced in.
TEST(LotSummaryScreenTest, NothingPricedShowsNoAmountAndNoVerdict) {
    LotPage page;
    page.lots.setAskingPrice(domain::LotAsking{.cents = 4500, .currency = "USD"});
    Navigator navigator(true);
    LotScreen screen(page, navigator, 0);

    EXPECT_EQ(screen.item("lotTotal")->property("text").toString().toStdString(), "\u2014");
    EXPECT_FALSE(screen.item("feesLine")->isVisible());
    const QString deal = screen.item("dealLine")->property("text").toString();
    EXPECT_EQ(deal, "Compared with the asking price once every game has a price (0 of 2 so far).");
    EXPECT_FALSE(deal.contains("less than"));

    screen.click("addLotToOwn");
    ASSERT_TRUE(screen.dialogShows("addLotDialog"));
    bool pricedIn = false;
    for (QQuickItem* at : itemsUnder(screen.window.contentItem())) {
        if (at->property("text").toString().contains("priced in")) pricedIn = true;
    }
    EXPECT_FALSE(pricedIn);
}

TEST(LotSummaryScreenTest, TheAskingPriceIsTypedChangedAndRemoved) {
    LotPage page;
    Navigator navigator(true);
    LotScreen screen(page, navigator, 0);

    screen.click("addAskingPrice");
    ASSERT_TRUE(screen.dialogShows("askingPriceDialog"));
    EXPECT_FALSE(screen.item("removeAskingPrice")->isVisible()) << "nothing to remove yet";
    QQuickItem* save = screen.item("saveAskingPrice");
    QQuickItem* field = screen.item("askingPriceField");
    EXPECT_FALSE(save->isEnabled()) << "an empty field saves nothing";
    EXPECT_FALSE(field->property("error").toBool()) << "an empty field is no error";

    screen.root->setProperty("askingText", "sixty");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(field->property("error").toBool());
    screen.root->setProperty("askingText", "60");
    EXPECT_TRUE(save->isEnabled());
    screen.click("saveAskingPrice");
    EXPECT_TRUE(screen.dialogGone("askingPriceDialog"));
    EXPECT_EQ(page.lots.state().askingCents, 6000);
    EXPECT_EQ(screen.item("askingAmount")->property("text").toString(), "$60.00");

    // Opened again, it starts from the stored price and can remove it.
    screen.click("editAskingPrice");
    EXPECT_EQ(field->property("text").toString(), "60");
    screen.click("removeAskingPrice");
    EXPECT_EQ(page.lots.state().askingCents, std::nullopt);
    EXPECT_TRUE(screen.item("addAskingPrice")->isVisible());
}

TEST(LotSummaryScreenTest, TheLotIsAddedOnceAfterItsConfirmation) {
    LotPage page;
    Navigator navigator(true);
    LotScreen screen(page, navigator, 0);

    screen.click("addLotToOwn");
    ASSERT_TRUE(screen.dialogShows("addLotDialog"));
    screen.click("confirmAddLot");
    EXPECT_TRUE(screen.dialogGone("addLotDialog"));
    const auto calls = page.owned.calls().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "addFromScan"), 2);
    EXPECT_EQ(screen.item("lotMessage")->property("text").toString(), "Added 2 games to Own");
    EXPECT_FALSE(screen.item("addLotToOwn")->isVisible());
    EXPECT_TRUE(screen.item("lotAllInOwn")->isVisible());

    // With nothing left to add the confirmation never opens.
    screen.root->setProperty("confirmAdd", true);
    screen.settle();
    EXPECT_TRUE(screen.dialogGone("addLotDialog"));
}

}  // namespace
}  // namespace cartavo::presentation
