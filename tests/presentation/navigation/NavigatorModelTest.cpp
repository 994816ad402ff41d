#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "presentation/navigation/NavigatorModel.h"

namespace cartavo::presentation {
namespace {

QStringList screens(const NavigatorModel& model) {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) {
        out << model.data(model.index(row), NavigatorModel::ScreenRole).toString();
    }
    return out;
}

// One row per page kept on any stack; pages come and go as rows are inserted and removed, and
// the rows that stay are never reset, so a view keeps their items.
TEST(NavigatorModelTest, RowsFollowThePagesOneByOne) {
    Navigator navigator(true);
    NavigatorModel model(navigator, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &NavigatorModel::changed);
    EXPECT_EQ(screens(model), (QStringList{"Scanner", "LookUp", "Own"}));

    navigator.goTo(Screen::RecentScans{});
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);  // on the Scan stack, before the other tabs
    navigator.goTo(Screen::ScannedGameDetail{7});
    navigator.goTo(Screen::ScannedGameDetail{8});  // replaces the page of scan 7
    EXPECT_EQ(screens(model), (QStringList{"Scanner", "RecentScans", "LookUp", "Own",
                                           "ScannedGameDetail(scannedGameId=8)"}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 4);
    EXPECT_EQ(inserted.count(), 3);

    navigator.selectTab(Tab::Scan);  // back to the root: the overlay and RecentScans go
    EXPECT_EQ(screens(model), (QStringList{"Scanner", "LookUp", "Own"}));
    EXPECT_EQ(removed.count(), 3);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 4);
}

TEST(NavigatorModelTest, PropertiesAndCallsFromQml) {
    Navigator navigator(true);
    NavigatorModel model(navigator, nullptr);
    model.selectTab(QStringLiteral("Own"));
    model.goTo(QStringLiteral("Settings"));
    model.goTo(QStringLiteral("Nowhere"));  // warns, changes nothing
    model.goToPrice(5);
    EXPECT_EQ(model.currentTab(), QStringLiteral("Own"));
    EXPECT_EQ(model.tabs(), (QStringList{"Scan", "LookUp", "Own"}));
    EXPECT_TRUE(model.isModalActive());
    EXPECT_TRUE(model.isPageOpen());
    const QList<PageEntry> stack = model.backStack();
    ASSERT_EQ(stack.size(), 3);
    const PageEntry& top = stack.last();
    EXPECT_EQ(top.kind, QStringLiteral("ScannedGameDetail"));
    EXPECT_EQ(top.scannedGameId, 5);
    EXPECT_TRUE(top.isModal);
    EXPECT_TRUE(stack.first().listsGames);
    EXPECT_NE(stack[1].key, top.key);
    EXPECT_TRUE(model.goBack());
    EXPECT_TRUE(model.goBack());
    EXPECT_TRUE(model.goBack());
    EXPECT_FALSE(model.goBack());
    EXPECT_FALSE(model.canGoBack());

    NavigatorModel own(nullptr);
    own.setHasCamera(false);
    EXPECT_EQ(own.tabs(), (QStringList{"LookUp", "Own"}));
    EXPECT_EQ(own.rowCount(), 2);
    model.setHasCamera(false);  // the process's navigator keeps its tabs
    EXPECT_TRUE(model.hasScanTab());
}

}  // namespace
}  // namespace cartavo::presentation
