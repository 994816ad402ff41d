#include "presentation/collection/OwnValueRefresh.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

#include "presentation/collection/OwnViewModelFixture.h"
#include "util/concurrent/Signal.h"

namespace cartavo::presentation {
namespace {

using domain::ItemCondition;
using domain::Market;

domain::GamePricing usPrice(int64_t cents) {
    return testing::guideAnswer(Market::US, {{ItemCondition::LOOSE, cents}});
}

/// A value refresh over OwnStores, as the Own tab's view model makes it.
struct RefreshFixture : OwnStores {
    ~RefreshFixture() {
        refresh.reset();
        collection.reset();
    }

    void make(domain::OwnedRepository* ownedOverride = nullptr) {
        collection = std::make_unique<OwnCollection>(
            domain::ObserveOwnedItemsUseCase(ownedOverride ? *ownedOverride : owned));
        refresh = std::make_unique<OwnValueRefresh>(
            domain::RefreshOwnedValuesUseCase(owned, pricing, log, time, utc), *collection,
            domain::ObserveOwnSummaryUseCase(owned, settings).invoke(), main);
    }
    [[nodiscard]] ValueRefreshState state() const { return refresh->state(); }

    std::unique_ptr<OwnCollection> collection;
    std::unique_ptr<OwnValueRefresh> refresh;
};

// Holds every pricing request after the first `free` ones until released.
struct Gate {
    explicit Gate(OwnStores& f, int free = 0) : free_(free) {
        f.pricing.calls().before("pricesFor", [this] {
            if (seen_.fetch_add(1) >= free_) open.wait();
        });
    }
    util::Signal open;

private:
    int free_;
    std::atomic<int> seen_{0};
};

// Refreshes that start by themselves: once when the refresh is made.
TEST(OwnValueRefreshTest, AutomaticRefreshAtConstruction) {
    struct Case {
        const char* name;
        std::function<void(RefreshFixture&)> arrange;
        ValueRefreshState expected;
        std::size_t requests;
    } cases[] = {
        {"due: values the collection",
         [](RefreshFixture& f) {
             f.own("Banjo");
             f.own("Kazooie");
             f.pricing.answerAll(usPrice(1500));
         },
         RefreshDone{.outcome = domain::Updated{2, 2}, .error = std::nullopt}, 2},
        {"already refreshed today",
         [](RefreshFixture& f) {
             f.own("Banjo");
             f.log.put(f.time.now() - std::chrono::hours(1));
         },
         RefreshIdle{}, 0},
        {"empty collection", [](RefreshFixture&) {}, RefreshIdle{}, 0},
        {"no price source: silent",
         [](RefreshFixture& f) {
             f.own("Banjo");
             f.pricing.answerAll(testing::noSourcesAnswer());
         },
         RefreshIdle{}, 1},
        {"failure: silent",
         [](RefreshFixture& f) {
             f.own("Banjo");
             f.pricing.answerWith([](const auto&, const auto&) -> domain::GamePricing {
                 throw std::runtime_error("offline");
             });
         },
         RefreshIdle{}, 1},
    };
    for (const Case& c : cases) {
        RefreshFixture f;
        c.arrange(f);
        f.make();
        f.settle();
        EXPECT_EQ(f.state(), c.expected) << c.name;
        EXPECT_EQ(f.pricing.requests().size(), c.requests) << c.name;
    }
}

TEST(OwnValueRefreshTest, RefreshTheUserAskedForAlwaysEndsInDone) {
    struct Case {
        const char* name;
        bool withItem;
        std::function<void(RefreshFixture&)> answer;
        RefreshDone expected;
    } cases[] = {
        {"empty collection", false, [](RefreshFixture&) {}, {domain::Updated{0, 0}, std::nullopt}},
        {"no price source",
         true,
         [](RefreshFixture& f) { f.pricing.answerAll(testing::noSourcesAnswer()); },
         {domain::NoPriceSources{}, std::nullopt}},
        {"failure keeps its message",
         true,
         [](RefreshFixture& f) {
             f.pricing.answerWith([](const auto&, const auto&) -> domain::GamePricing {
                 throw std::runtime_error("offline");
             });
         },
         {std::nullopt, "offline"}},
    };
    for (const Case& c : cases) {
        RefreshFixture f;
        if (c.withItem) f.own("Banjo");
        f.log.put(f.time.now());  // the automatic run is not due
        f.make();
        f.settle();
        c.answer(f);
        f.refresh->updatePrices();
        f.settle();
        EXPECT_EQ(f.state(), ValueRefreshState(c.expected)) << c.name;
    }
}

TEST(OwnValueRefreshTest, ProgressShowsWhileRunningAndASecondRequestIsIgnored) {
    RefreshFixture f;
    f.own("Banjo");
    f.own("Kazooie");
    f.log.put(f.time.now());
    f.pricing.answerAll(usPrice(1500));
    Gate gate(f);
    f.make();
    f.settle();

    f.refresh->updatePrices();
    f.settle();
    EXPECT_EQ(f.state(), ValueRefreshState(RefreshRunning{0, 2}));
    EXPECT_TRUE(f.refresh->refreshing());
    EXPECT_EQ(f.refresh->progress(), 0.0);
    EXPECT_EQ(f.refresh->status(), "Updating 1 of 2…");

    f.refresh->updatePrices();  // ignored: one runs
    gate.open.raise();
    f.settle();
    gate.open.raise();
    f.settle();
    EXPECT_EQ(f.state(),
              ValueRefreshState(RefreshDone{.outcome = domain::Updated{2, 2}, .error = {}}));
    EXPECT_EQ(f.pricing.requests().size(), 2U);
    EXPECT_FALSE(f.refresh->refreshing());
    EXPECT_EQ(f.refresh->progress(), -1.0);
    EXPECT_EQ(f.refresh->status(), "Updated 2 of 2 prices.");
}

TEST(OwnValueRefreshTest, ACurrencyChangeCancelsTheRunAndStartsOneAutomaticRun) {
    RefreshFixture f;
    f.own("Banjo");
    f.own("Kazooie");
    f.pricing.answerWith([](const domain::RecognizedGame&, const auto&) {
        return testing::guideAnswer(Market::UK, {{ItemCondition::LOOSE, 900}});
    });
    Gate gate(f);
    f.make();
    f.settle();
    ASSERT_EQ(f.state(), ValueRefreshState(RefreshRunning{0, 2}));

    // The next run is held where it asks whether it is due, so the state between shows.
    util::Signal dueAsked;
    const std::size_t asked = f.log.calls().count("lastRefreshedAt");
    f.log.calls().before("lastRefreshedAt", [&] { dueAsked.wait(); });
    // What choosing another market does: the refresh record goes, the market changes.
    f.log.clear();
    f.settings.setMarket(Market::UK);
    f.settle();
    EXPECT_EQ(f.state(), ValueRefreshState(RefreshIdle{}));
    EXPECT_EQ(f.log.calls().count("lastRefreshedAt"), asked + 1) << "one new run, not two";

    dueAsked.raise();
    f.settle();
    EXPECT_EQ(f.state(), ValueRefreshState(RefreshRunning{0, 2}));
    // The held request belonged to the cancelled run; the new run's pass one by one.
    for (int i = 0; i < 2; ++i) {
        gate.open.raise();
        f.settle();
    }
    EXPECT_EQ(f.state(),
              ValueRefreshState(RefreshDone{.outcome = domain::Updated{2, 2}, .error = {}}));
    EXPECT_EQ(f.pricing.requests().size(), 3U);
    for (const auto& item : f.storage.snapshot().items) {
        EXPECT_EQ(item.second.valueCurrency, "GBP");
    }
}

TEST(OwnValueRefreshTest, AMarketWithTheSameCurrencyStartsNothing) {
    RefreshFixture f;
    f.settings.setMarket(Market::GERMANY);
    f.own("Banjo");
    f.log.put(f.time.now());
    f.make();
    f.settle();

    f.log.clear();
    f.settings.setMarket(Market::FRANCE);
    f.settle();
    EXPECT_EQ(f.state(), ValueRefreshState(RefreshIdle{}));
    EXPECT_TRUE(f.pricing.requests().empty());
}

// The refresh the user asks for says why it could not run.
TEST(OwnValueRefreshTest, AnUnreadableCollectionEndsTheRunWithItsFailure) {
    RefreshFixture f;
    UnreadableCollection unreadable(f.owned);
    f.make(&unreadable);
    f.settle();
    EXPECT_EQ(f.state(), ValueRefreshState(RefreshIdle{})) << "the automatic run stays silent";

    f.refresh->updatePrices();
    f.settle();
    EXPECT_EQ(f.state(),
              ValueRefreshState(RefreshDone{.outcome = std::nullopt, .error = "disk I/O error"}));
    EXPECT_EQ(f.refresh->status(), "Couldn't update prices: disk I/O error");
}

}  // namespace
}  // namespace cartavo::presentation
