#include "presentation/collection/OwnViewModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>

#include "presentation/collection/OwnViewModelFixture.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {
namespace {

using domain::ItemCondition;
using domain::Market;

domain::GamePricing usPrice(int64_t cents) {
    return testing::guideAnswer(Market::US, {{ItemCondition::LOOSE, cents}});
}

// Refreshes that start by themselves: once when the view model is made.
TEST(OwnViewModelTest, AutomaticRefreshAtConstruction) {
    struct Case {
        const char* name;
        std::function<void(OwnViewModelFixture&)> arrange;
        ValueRefreshState expected;
        std::size_t requests;
    } cases[] = {
        {"due: values the collection",
         [](OwnViewModelFixture& f) {
             f.own("Banjo");
             f.own("Kazooie");
             f.pricing.answerAll(usPrice(1500));
         },
         RefreshDone{.outcome = domain::Updated{2, 2}, .error = std::nullopt}, 2},
        {"already refreshed today",
         [](OwnViewModelFixture& f) {
             f.own("Banjo");
             f.log.put(f.time.now() - std::chrono::hours(1));
         },
         RefreshIdle{}, 0},
        {"empty collection", [](OwnViewModelFixture&) {}, RefreshIdle{}, 0},
        {"no price source: silent",
         [](OwnViewModelFixture& f) {
             f.own("Banjo");
             f.pricing.answerAll(testing::noSourcesAnswer());
         },
         RefreshIdle{}, 1},
        {"failure: silent",
         [](OwnViewModelFixture& f) {
             f.own("Banjo");
             f.pricing.answerWith([](const auto&, const auto&) -> domain::GamePricing {
                 throw std::runtime_error("offline");
             });
         },
         RefreshIdle{}, 1},
    };
    for (const Case& c : cases) {
        OwnViewModelFixture f;
        c.arrange(f);
        f.make();
        f.settle();
        EXPECT_EQ(f.refresh(), c.expected) << c.name;
        EXPECT_EQ(f.pricing.requests().size(), c.requests) << c.name;
    }
}

TEST(OwnViewModelTest, RefreshTheUserAskedForAlwaysEndsInDone) {
    struct Case {
        const char* name;
        bool withItem;
        std::function<void(OwnViewModelFixture&)> answer;
        RefreshDone expected;
    } cases[] = {
        {"empty collection",
         false,
         [](OwnViewModelFixture&) {},
         {domain::Updated{0, 0}, std::nullopt}},
        {"no price source",
         true,
         [](OwnViewModelFixture& f) { f.pricing.answerAll(testing::noSourcesAnswer()); },
         {domain::NoPriceSources{}, std::nullopt}},
        {"failure keeps its message",
         true,
         [](OwnViewModelFixture& f) {
             f.pricing.answerWith([](const auto&, const auto&) -> domain::GamePricing {
                 throw std::runtime_error("offline");
             });
         },
         {std::nullopt, "offline"}},
    };
    for (const Case& c : cases) {
        OwnViewModelFixture f;
        if (c.withItem) f.own("Banjo");
        f.log.put(f.time.now());  // the automatic run is not due
        f.make();
        f.settle();
        c.answer(f);
        f.viewModel->updatePrices();
        f.settle();
        EXPECT_EQ(f.refresh(), ValueRefreshState(c.expected)) << c.name;
    }
}

// Holds every pricing request after the first `free` ones until released.
struct Gate {
    explicit Gate(OwnViewModelFixture& f, int free = 0) : free_(free) {
        f.pricing.calls().before("pricesFor", [this] {
            if (seen_.fetch_add(1) >= free_) open.wait();
        });
    }
    util::Signal open;

private:
    int free_;
    std::atomic<int> seen_{0};
};

TEST(OwnViewModelTest, ProgressShowsWhileRunningAndASecondRequestIsIgnored) {
    OwnViewModelFixture f;
    f.own("Banjo");
    f.own("Kazooie");
    f.log.put(f.time.now());
    f.pricing.answerAll(usPrice(1500));
    Gate gate(f);
    f.make();
    f.settle();

    f.viewModel->updatePrices();
    f.settle();
    EXPECT_EQ(f.refresh(), ValueRefreshState(RefreshRunning{0, 2}));
    EXPECT_TRUE(f.viewModel->refreshing());
    EXPECT_EQ(f.viewModel->progress(), 0.0);
    EXPECT_EQ(f.viewModel->status(), "Updating 1 of 2…");

    f.viewModel->updatePrices();  // ignored: one runs
    gate.open.raise();
    f.settle();
    gate.open.raise();
    f.settle();
    EXPECT_EQ(f.refresh(),
              ValueRefreshState(RefreshDone{.outcome = domain::Updated{2, 2}, .error = {}}));
    EXPECT_EQ(f.pricing.requests().size(), 2U);
    EXPECT_FALSE(f.viewModel->refreshing());
    EXPECT_EQ(f.viewModel->progress(), -1.0);
    EXPECT_EQ(f.viewModel->status(), "Updated 2 of 2 prices.");
}

TEST(OwnViewModelTest, ACurrencyChangeCancelsTheRunAndStartsOneAutomaticRun) {
    OwnViewModelFixture f;
    f.own("Banjo");
    f.own("Kazooie");
    f.pricing.answerWith([](const domain::RecognizedGame&, const auto&) {
        return testing::guideAnswer(Market::UK, {{ItemCondition::LOOSE, 900}});
    });
    Gate gate(f);
    f.make();
    f.settle();
    ASSERT_EQ(f.refresh(), ValueRefreshState(RefreshRunning{0, 2}));

    // The next run is held where it asks whether it is due, so the state between shows.
    util::Signal dueAsked;
    const std::size_t asked = f.log.calls().count("lastRefreshedAt");
    f.log.calls().before("lastRefreshedAt", [&] { dueAsked.wait(); });
    // What choosing another market does: the refresh record goes, the market changes.
    f.log.clear();
    f.settings.setMarket(Market::UK);
    f.settle();
    EXPECT_EQ(f.refresh(), ValueRefreshState(RefreshIdle{}));
    EXPECT_EQ(f.log.calls().count("lastRefreshedAt"), asked + 1) << "one new run, not two";

    dueAsked.raise();
    f.settle();
    EXPECT_EQ(f.refresh(), ValueRefreshState(RefreshRunning{0, 2}));
    // The held request belonged to the cancelled run; the new run's pass one by one.
    for (int i = 0; i < 2; ++i) {
        gate.open.raise();
        f.settle();
    }
    EXPECT_EQ(f.refresh(),
              ValueRefreshState(RefreshDone{.outcome = domain::Updated{2, 2}, .error = {}}));
    EXPECT_EQ(f.pricing.requests().size(), 3U);
    for (const auto& item : f.storage.snapshot().items) {
        EXPECT_EQ(item.second.valueCurrency, "GBP");
    }
}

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
    EXPECT_EQ(f.viewModel->status(), "2 without a price yet");

    OwnViewModelFixture empty;
    empty.make();
    empty.settle();
    EXPECT_EQ(empty.viewModel->worth(), "$0.00") << "nothing owned is worth nothing";
}

TEST(OwnViewModelTest, AMarketWithTheSameCurrencyStartsNothing) {
    OwnViewModelFixture f;
    f.settings.setMarket(Market::GERMANY);
    f.own("Banjo");
    f.log.put(f.time.now());
    f.make();
    f.settle();

    f.log.clear();
    f.settings.setMarket(Market::FRANCE);
    f.settle();
    EXPECT_EQ(f.refresh(), ValueRefreshState(RefreshIdle{}));
    EXPECT_TRUE(f.pricing.requests().empty());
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

TEST(OwnViewModelTest, ExportHoldsTheWholeCollectionWhateverTheFilters) {
    OwnViewModelFixture f;
    f.own("Tetris", 500, "Game Boy");
    f.own("Banjo", 900);
    f.log.put(f.time.now());
    f.make();
    f.viewModel->setObserved(true);
    f.viewModel->onConsoleSelected("game boy");
    f.settle();
    ASSERT_EQ(f.viewModel->itemsModel()->rowCount(), 1);

    const SharedFile file = f.viewModel->csvExport();
    EXPECT_EQ(file.name(), "cartavo-own-2025-03-06.csv");
    EXPECT_EQ(file.mimeType(), "text/csv");
    ASSERT_TRUE(file.bytes().has_value());
    const std::string text(file.bytes()->begin(), file.bytes()->end());
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    EXPECT_NE(text.find("Tetris"), std::string::npos);
    EXPECT_NE(text.find("Banjo"), std::string::npos);

    QSignalSpy ready(f.viewModel.get(), &OwnViewModel::exportReady);
    f.viewModel->exportCsv();
    f.settle();
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).value<SharedFile>().bytes(), file.bytes());
}

TEST(OwnViewModelTest, AnUnreadableCollectionFailsTheExportWithAMessage) {
    OwnViewModelFixture f;
    UnreadableCollection unreadable(f.owned);
    f.make(&unreadable);
    f.settle();
    EXPECT_THROW((void)f.viewModel->csvExport(), std::runtime_error);

    QSignalSpy ready(f.viewModel.get(), &OwnViewModel::exportReady);
    f.viewModel->exportCsv();
    f.settle();
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(f.viewModel->message(), "Couldn't export the collection.");
    f.viewModel->messageShown();
    EXPECT_EQ(f.viewModel->message(), "");

    // The refresh the user asks for says why it could not run.
    f.viewModel->updatePrices();
    f.settle();
    EXPECT_EQ(f.refresh(),
              ValueRefreshState(RefreshDone{.outcome = std::nullopt, .error = "disk I/O error"}));
}

}  // namespace
}  // namespace cartavo::presentation
