// The Own screen over its real view model: what a user feels of the list model's signals.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "presentation/ScreenInWindow.h"
#include "presentation/collection/OwnViewModelFixture.h"
#include "util/concurrent/Signal.h"

namespace cartavo::presentation {
namespace {

QList<QQuickItem*> itemsUnder(QQuickItem* root) {
    QList<QQuickItem*> out{root};
    for (QQuickItem* child : root->childItems()) out.append(itemsUnder(child));
    return out;
}

struct Screen {
    explicit Screen(OwnViewModelFixture& fixture) : f(fixture) {
        root = showScreen(engine, window, "OwnScreen",
                          {{QStringLiteral("viewModel"), QVariant::fromValue(f.viewModel.get())}});
        settle();
    }
    void settle() {
        for (int round = 0; round < 5; ++round) {
            f.settle();
            QCoreApplication::processEvents();
        }
    }
    template <class T = QQuickItem>
    T* find(const char* name) const {
        return root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    OwnViewModelFixture& f;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

TEST(OwnScreenTest, AReSortKeepsTheSearchFieldsFocusAndTheListsPlace) {
    OwnViewModelFixture f;
    for (int i = 0; i < 40; ++i) f.own("Game " + std::to_string(100 + i), 100 * (40 - i));
    f.log.put(f.time.now());
    f.make();
    Screen screen(f);
    QQuickItem* list = screen.find("ownList");
    QQuickItem* search = screen.find("ownSearch");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(search, nullptr);

    search->forceActiveFocus();
    ASSERT_TRUE(search->hasActiveFocus());
    list->setProperty("contentY", 900);
    screen.settle();
    const qreal place = list->property("contentY").toReal();

    f.viewModel->onSortChanged("TITLE");  // the reverse of the value order
    screen.settle();
    EXPECT_EQ(f.viewModel->itemsModel()->items().front().title, "Game 100");
    EXPECT_EQ(f.viewModel->itemsModel()->items().back().title, "Game 139");
    EXPECT_TRUE(search->hasActiveFocus());
    EXPECT_EQ(list->property("contentY").toReal(), place);

    // Typing narrows the list under the field without taking its focus.
    f.viewModel->onQueryChanged("game 13");
    screen.settle();
    EXPECT_EQ(f.viewModel->itemsModel()->rowCount(), 10);
    EXPECT_TRUE(search->hasActiveFocus());
}

TEST(OwnScreenTest, TheProgressBarShowsOnlyWhileValuesRefresh) {
    OwnViewModelFixture f;
    f.own("Banjo");
    f.own("Kazooie");
    f.log.put(f.time.now());
    f.pricing.answerAll(
        testing::guideAnswer(domain::Market::US, {{domain::ItemCondition::LOOSE, 1500}}));
    util::Signal open;
    f.pricing.calls().before("pricesFor", [&] { open.wait(); });
    f.make();
    Screen screen(f);
    QQuickItem* bar = screen.find("ownProgress");
    QQuickItem* button = screen.find("updatePrices");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(bar->isVisible());

    QMetaObject::invokeMethod(button, "clicked");
    screen.settle();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(button->isEnabled());

    open.raise();
    screen.settle();
    open.raise();
    screen.settle();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(screen.find<QObject>("ownStatusLine")->property("text").toString(),
              "Updated 2 of 2 prices.");
}

// The chips the view model offers reach the screen: one per console after All, named and
// counted, and a tap on one narrows the list to its console and marks it chosen.
TEST(OwnScreenTest, AConsoleChipFiltersTheListAndShowsItsChoice) {
    OwnViewModelFixture f;
    f.own("Tetris", 500, "Game Boy");
    f.own("Banjo", 900);
    f.own("Mario 64", 700);
    f.log.put(f.time.now());
    f.make();
    Screen screen(f);
    const auto chipNamed = [&](const QString& text) -> QQuickItem* {
        for (QQuickItem* item : itemsUnder(screen.root.get())) {
            if (item->property("selected").isValid() && item->property("text") == text) return item;
        }
        return nullptr;
    };
    QQuickItem* gameBoy = chipNamed(QString::fromUtf8("Game Boy \u00B7 1"));
    ASSERT_NE(gameBoy, nullptr);
    ASSERT_NE(chipNamed(QString::fromUtf8("Nintendo 64 \u00B7 2")), nullptr);
    EXPECT_FALSE(gameBoy->property("selected").toBool());

    ASSERT_TRUE(QMetaObject::invokeMethod(gameBoy, "clicked"));
    screen.settle();
    EXPECT_TRUE(gameBoy->property("selected").toBool());
    ASSERT_EQ(f.viewModel->itemsModel()->rowCount(), 1);
    EXPECT_EQ(f.viewModel->itemsModel()->items().front().title, "Tetris");
}

// Without a cover (none found, or one that cannot load offline) a row shows the gamepad every
// list shows, not an empty box.
TEST(OwnScreenTest, ARowWithoutACoverShowsThePlaceholder) {
    OwnViewModelFixture f;
    f.own("Banjo", 1500);
    const int64_t kazooie = f.own("Kazooie", 2500);
    domain::OwnedItem withCover = *f.owned.getById(kazooie);
    withCover.coverImageId = "co1abc";  // an https cover the test cannot load
    f.owned.put(withCover);
    f.log.put(f.time.now());
    f.make();
    Screen screen(f);
    int placeholders = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        placeholders = 0;
        for (QQuickItem* item : itemsUnder(screen.root.get())) {
            if (item->objectName() == "gamePlaceholder" && item->isVisible()) ++placeholders;
        }
        return placeholders == 2;
    })) << placeholders;
}

// Without a camera the one way in, Look it up, stands centred as the two with a camera do.
TEST(OwnScreenTest, TheEmptyStatesButtonIsCentredWithoutACamera) {
    OwnViewModelFixture f;
    f.make();
    Screen screen(f);
    auto* button = screen.find("ownEmptyLookUp");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    const QPointF centre = button->mapToScene({button->width() / 2, 0});
    EXPECT_NEAR(centre.x(), screen.window.width() / 2.0, 1.0);
}

}  // namespace
}  // namespace cartavo::presentation
