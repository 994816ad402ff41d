#include "presentation/lot/LotSummaryViewModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "presentation/lot/LotPageFixture.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;

TEST(LotSummaryViewModelTest, ShowsTheRunningLotAndWhatAddingWouldDo) {
    LotPage page;
    ASSERT_TRUE(page.viewModel->lot().has_value());
    EXPECT_EQ(page.viewModel->lot()->games.size(), 2U);
    ASSERT_TRUE(page.viewModel->toOwn().has_value());
    EXPECT_EQ(page.viewModel->toOwn()->toAdd.size(), 2U);
    page.awaiting.put({page.viewModel->lot()->games[0].id});
    page.pass(0ms);
    EXPECT_EQ(page.viewModel->awaitingPrice().size(), 1U);
}

TEST(LotSummaryViewModelTest, TwoTapsOnAddMakeOneAdd) {
    LotPage page;
    page.slowAdds();
    int outcomes = 0;
    QObject::connect(page.viewModel.get(), &LotSummaryViewModel::addResultChanged,
                     [&] { outcomes += page.viewModel->addResult().has_value() ? 1 : 0; });
    page.viewModel->addToOwn();
    page.viewModel->addToOwn();
    EXPECT_TRUE(page.viewModel->adding());
    page.pass(5s);
    EXPECT_EQ(outcomes, 1);
    EXPECT_FALSE(page.viewModel->adding());
    EXPECT_EQ(page.viewModel->addResult(), std::optional<AddLotResult>(LotAdded{2}));
    const auto calls = page.owned.calls().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "addFromScan"), 2) << "one copy per game";
}

TEST(LotSummaryViewModelTest, WithoutALotNothingIsAddedOrStored) {
    LotPage page(false);
    EXPECT_FALSE(page.viewModel->lot().has_value());
    page.viewModel->addToOwn();
    EXPECT_FALSE(page.viewModel->adding());
    page.viewModel->setAskingPrice(1500);
    page.pass(1s);
    EXPECT_FALSE(page.viewModel->addResult().has_value());
    EXPECT_EQ(page.lots.state().askingCents, std::nullopt);
}

TEST(LotSummaryViewModelTest, AFailedAddIsReportedAndMayBeTriedAgain) {
    LotPage page;
    page.lots.calls().fail("markAddedToOwn", "disk full");
    page.viewModel->addToOwn();
    page.pass(1s);
    EXPECT_EQ(page.viewModel->addResult(), std::optional<AddLotResult>(LotAddFailed{}));
    EXPECT_FALSE(page.viewModel->adding());

    page.lots.calls().clearHooks();
    page.viewModel->addToOwn();
    page.pass(1s);
    EXPECT_EQ(page.viewModel->addResult(), std::optional<AddLotResult>(LotAddFailed{}))
        << "a new outcome waits for the one not yet shown";
    page.viewModel->messageShown();
    EXPECT_EQ(page.viewModel->addResult(), std::optional<AddLotResult>(LotAdded{2}));
}

TEST(LotSummaryViewModelTest, TheAskingPriceIsStoredInTheLotsCurrency) {
    LotPage page;
    page.settings.setMarket(domain::Market::GERMANY);
    page.pass(0ms);
    ASSERT_EQ(page.viewModel->lot()->currency, "EUR");
    page.viewModel->setAskingPrice(1500);
    page.pass(0ms);
    EXPECT_EQ(page.lots.state().askingCents, 1500);
    EXPECT_EQ(page.lots.state().askingCurrency, "EUR");
    EXPECT_EQ(page.viewModel->lot()->askingCents, 1500);
    page.viewModel->setAskingPrice(std::nullopt);
    page.pass(0ms);
    EXPECT_EQ(page.viewModel->lot()->askingCents, std::nullopt);
}

TEST(LotSummaryViewModelTest, EndingTheLotDuringAnAddLetsTheAddFinish) {
    LotPage page;
    page.slowAdds();
    page.viewModel->addToOwn();
    page.pass(100ms);
    page.viewModel->endLot();
    page.pass(5s);
    EXPECT_FALSE(page.viewModel->lot().has_value());
    EXPECT_EQ(page.viewModel->addResult(), std::optional<AddLotResult>(LotAdded{2}));
}

TEST(LotSummaryViewModelTest, TheOutcomeStaysUntilThePageTakesIt) {
    LotPage page;
    page.viewModel->addToOwn();
    page.pass(0ms);
    page.viewModel->setObserved(false);
    page.pass(10s);
    page.viewModel->setObserved(true);
    page.pass(0ms);
    EXPECT_EQ(page.viewModel->addResult(), std::optional<AddLotResult>(LotAdded{2}));
    page.viewModel->messageShown();
    EXPECT_FALSE(page.viewModel->addResult().has_value());
}

}  // namespace
}  // namespace cartavo::presentation
