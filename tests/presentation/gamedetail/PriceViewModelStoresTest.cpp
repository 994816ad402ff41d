#include "presentation/gamedetail/PriceViewModelStores.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "GameDetailFixture.h"
#include "presentation/gamedetail/PriceViewModelScope.h"

namespace cartavo::presentation {
namespace {

using testing::GameDetailFixture;

void deleteRetired() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct StoresFixture : GameDetailFixture {
    Navigator navigator{true};
    int made = 0;
    PriceViewModelStores stores{navigator, [this] {
                                    ++made;
                                    return makeOwned();
                                }};
};

TEST(PriceViewModelStoresTest, TwoPlacesShowingOneScanShareItsStore) {
    StoresFixture f;
    GameDetailViewModel* first = &f.stores.storeFor(7).viewModel();
    f.stores.shown(7);
    EXPECT_EQ(&f.stores.storeFor(7).viewModel(), first);
    f.stores.shown(7);
    EXPECT_EQ(f.stores.shownCount(7), 2);
    EXPECT_EQ(f.made, 1);

    f.stores.hidden(7);
    EXPECT_TRUE(f.stores.hasStore(7));
    f.stores.hidden(7);
    EXPECT_FALSE(f.stores.hasStore(7));
    EXPECT_EQ(f.stores.shownCount(7), 0);
}

TEST(PriceViewModelStoresTest, APageOnAStackKeepsItsViewModelUntilItLeaves) {
    StoresFixture f;
    f.navigator.goTo(Screen::ScannedGameDetail{7});
    QPointer<GameDetailViewModel> viewModel = &f.stores.storeFor(7).viewModel();
    f.stores.shown(7);
    f.stores.hidden(7);  // shown nowhere, still on the overlay
    EXPECT_TRUE(f.stores.hasStore(7));
    f.stores.shown(7);
    EXPECT_EQ(&f.stores.storeFor(7).viewModel(), viewModel.data());

    // Closed, but still shown (a closing sheet): kept until that place lets go.
    f.navigator.goBack();
    EXPECT_TRUE(f.stores.hasStore(7));
    f.stores.hidden(7);
    EXPECT_FALSE(f.stores.hasStore(7));
    deleteRetired();
    EXPECT_TRUE(viewModel.isNull());
}

TEST(PriceViewModelStoresTest, PruningLeavesOnlyOpenOrShownPages) {
    StoresFixture f;
    f.navigator.goTo(Screen::ScannedGameDetail{1});
    (void)f.stores.storeFor(1);
    (void)f.stores.storeFor(2);  // neither open nor shown
    f.stores.shown(3);
    (void)f.stores.storeFor(3);
    f.stores.hidden(99);  // never shown: counts nothing, still prunes
    EXPECT_TRUE(f.stores.hasStore(1));
    EXPECT_FALSE(f.stores.hasStore(2));
    EXPECT_TRUE(f.stores.hasStore(3));
    EXPECT_EQ(f.stores.shownCount(99), 0);

    // A change of the navigator prunes too.
    (void)f.stores.storeFor(4);
    f.navigator.goTo(Screen::Settings{});
    EXPECT_FALSE(f.stores.hasStore(4));
    EXPECT_TRUE(f.stores.hasStore(1));
}

// A closed page's view model stops its work at once; the page that still holds it (a QML item
// being torn down) sees it turn null instead of a dangling pointer.
TEST(PriceViewModelStoresTest, AnEndedViewModelStopsAndItsHoldersLetGo) {
    StoresFixture f;
    f.pricing.answerAll(
        cartavo::testing::guideAnswer(domain::Market::US, {{domain::ItemCondition::LOOSE, 900}}));
    const int64_t id = f.putScan("Metroid");
    f.holdPricing();
    f.navigator.goTo(Screen::ScannedGameDetail{id});
    PriceViewModelScope scope;
    scope.setScannedGameId(id);
    scope.setStores(&f.stores);
    ASSERT_NE(scope.viewModel(), nullptr);
    scope.viewModel()->load(id);
    f.settle();

    f.navigator.goBack();
    f.settle();
    ASSERT_NE(scope.viewModel(), nullptr);  // still shown by the scope
    scope.setScannedGameId(-1);             // the page leaves: the held price request is cancelled
    EXPECT_EQ(scope.viewModel(), nullptr);
    EXPECT_FALSE(f.stores.hasStore(id));
    f.settle();
    deleteRetired();
    EXPECT_EQ(f.snapshotOf(id), std::nullopt);
}

TEST(PriceViewModelStoresTest, AScopeMayOutliveItsStores) {
    GameDetailFixture f;
    Navigator navigator(true);
    auto stores = std::make_unique<PriceViewModelStores>(navigator, [&f] { return f.makeOwned(); });
    auto scope = std::make_unique<PriceViewModelScope>();
    scope->setScannedGameId(5);
    scope->setStores(stores.get());
    ASSERT_NE(scope->viewModel(), nullptr);
    stores.reset();
    EXPECT_EQ(scope->viewModel(), nullptr);
    scope.reset();
}

}  // namespace
}  // namespace cartavo::presentation
