#include "presentation/collection/OwnViewModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>

#include "presentation/collection/OwnViewModelFixture.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {
namespace {

using domain::Market;

// After a change of region the items keep their old currency's values until the refresh
// reaches them: the total is no amount then, and the status line counts them.
TEST(OwnViewModelTest, NoItemValuedInTheMarketsCurrencyShowsNoTotal) {
    OwnViewModelFixture f;
    f.own("Banjo", 1500);
    f.own("Kazooie", 2500);
    f.log.put(f.time.now());
    f.make();
    f.settle();
    EXPECT_EQ(f.viewModel->worth(), "$40.00");

    f.settings.setMarket(Market::GERMANY);
    f.log.put(f.time.now());
    f.settle();
    EXPECT_EQ(f.viewModel->worth().toStdString(), "\u2014");
    EXPECT_EQ(f.viewModel->valueRefresh()->status(), "2 without a price yet");

    OwnViewModelFixture empty;
    empty.make();
    empty.settle();
    EXPECT_EQ(empty.viewModel->worth(), "$0.00") << "nothing owned is worth nothing";
}

TEST(OwnViewModelTest, TheScreenSeesTheFilteredListAndChips) {
    OwnViewModelFixture f;
    f.own("Tetris", 500, "Game Boy");
    f.own("Banjo", 900);
    f.own("Mario 64", 700);
    f.log.put(f.time.now());
    f.make();
    f.viewModel->setObserved(true);
    f.settle();
    auto titles = [&] {
        std::vector<std::string> out;
        for (const auto& item : f.viewModel->itemsModel()->items()) out.push_back(item.title);
        return out;
    };
    EXPECT_FALSE(f.viewModel->loading());
    EXPECT_EQ(titles(), (std::vector<std::string>{"Banjo", "Mario 64", "Tetris"}));
    ASSERT_EQ(f.viewModel->consoles().size(), 2);

    f.viewModel->onConsoleSelected("game boy");
    f.settle();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Tetris"}));
    f.viewModel->onConsoleSelected("game boy");  // the chosen chip again clears it
    f.viewModel->onQueryChanged("  MARIO ");
    f.settle();
    EXPECT_EQ(f.viewModel->console(), "");
    EXPECT_EQ(f.viewModel->query(), "  MARIO ");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Mario 64"}));

    f.viewModel->onQueryChanged("zelda");
    f.settle();
    EXPECT_TRUE(f.viewModel->noMatch());
    EXPECT_EQ(f.viewModel->itemCount(), 3);  // the screen keeps the list, with the no-match line

    f.viewModel->onSortChanged("TITLE");
    f.viewModel->onSortChanged("nonsense");
    EXPECT_EQ(f.viewModel->filters().sort, OwnSort::TITLE);
}

TEST(OwnViewModelTest, TwoQuickTapsOnAnItemWithoutItsScanMakeOneScan) {
    OwnViewModelFixture f;
    const int64_t id = f.own("Banjo");
    f.log.put(f.time.now());
    f.make();
    f.settle();
    const domain::OwnedItem item = *f.owned.getById(id);  // as the row had it: no scan

    // The first call is held inside the scan's saving, so the second comes before the link.
    util::Signal release;
    f.scans.calls().before("save", [&] { release.wait(); });
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    auto first = scope.async([&] { return f.viewModel->priceScreenFor(item); });
    auto second = scope.async([&] { return f.viewModel->priceScreenFor(item); });
    f.time.runUntilIdle();
    release.raise();
    f.time.runUntilIdle();
    release.raise();
    const auto a = first.await();
    const auto b = second.await();

    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a, b);
    EXPECT_EQ(f.storage.snapshot().scans.size(), 1U);
    EXPECT_EQ(f.owned.getById(id)->scannedGameId, a);

    // Once that scan is deleted, the item gets a new one.
    f.scans.calls().clearHooks();
    f.scans.remove(*a);
    const auto c = f.viewModel->priceScreenFor(item);
    ASSERT_TRUE(c.has_value());
    EXPECT_NE(c, a);
}

TEST(OwnViewModelTest, PriceScreenFailureGivesNoneAndRowTapsSignalTheScan) {
    OwnViewModelFixture f;
    f.own("Banjo");
    f.log.put(f.time.now());
    f.make();
    f.viewModel->setObserved(true);
    f.settle();

    f.scans.calls().fail("save", "disk full");
    EXPECT_EQ(f.viewModel->priceScreenFor(f.viewModel->itemsModel()->items()[0]), std::nullopt);

    f.scans.calls().clearHooks();
    QSignalSpy ready(f.viewModel.get(), &OwnViewModel::priceScreenReady);
    f.viewModel->openPriceScreen(0);
    f.viewModel->openPriceScreen(7);  // no such row
    f.settle();
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).toLongLong(), f.storage.snapshot().scans.begin()->first);
}

TEST(OwnViewModelTest, AnUnreadableCollectionFailsTheExportWithAMessage) {
    OwnViewModelFixture f;
    UnreadableCollection unreadable(f.owned);
    f.make(&unreadable);
    f.settle();

    QSignalSpy ready(f.viewModel->csvExport(), &OwnCsvExport::exportReady);
    f.viewModel->csvExport()->exportCsv();
    f.settle();
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(f.viewModel->message(), "Couldn't export the collection.");
    f.viewModel->messageShown();
    EXPECT_EQ(f.viewModel->message(), "");
}

}  // namespace
}  // namespace cartavo::presentation
