#include "presentation/gamedetail/GameDetailView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "GameDetailFixture.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {
namespace {

using domain::ItemCondition;
using domain::Market;
using testing::GameDetailFixture;
using namespace cartavo::testing;

/// A page over the fixture's view model, showing the scan once loaded.
struct ShownPage {
    ShownPage(GameDetailFixture& f, int64_t scanId) : view(f.main, &f.keys, f.time, zones) {
        view.setViewModel(&f.make());
        view.load(scanId);
        f.settle();
    }

    const util::FixedTimeZoneProvider zones{util::TimeZone::utc()};
    GameDetailView view;
};

// The page's groups are values: each signals only when what it shows changes, so that a new
// copy does not rebuild the prices, nor another condition the copies.
TEST(GameDetailViewTest, EachGroupSignalsOnlyWhenWhatItShowsChanges) {
    GameDetailFixture f;
    f.pricing.answerAll(
        guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}, {ItemCondition::CIB, 3000}}));
    const int64_t id = f.putScan("Kirby");
    ShownPage page(f, id);
    GameDetailView& view = page.view;
    ASSERT_EQ(view.state().kind, "Loaded");
    EXPECT_EQ(view.header().title, "Kirby");
    EXPECT_EQ(view.pricing().kind, "Loaded");
    EXPECT_EQ(view.pricing().shownCondition, "LOOSE");
    EXPECT_EQ(view.pricing().card.kind, "priced");
    EXPECT_EQ(view.pricing().chips.size(), 3);
    EXPECT_TRUE(view.copies().isEmpty());

    QSignalSpy header(&view, &GameDetailView::headerChanged);
    QSignalSpy pricing(&view, &GameDetailView::pricingChanged);
    QSignalSpy copies(&view, &GameDetailView::copiesChanged);
    QSignalSpy catalog(&view, &GameDetailView::catalogChanged);

    f.putOwned(id, ItemCondition::LOOSE);
    f.settle();
    ASSERT_EQ(view.copies().size(), 1);
    EXPECT_FALSE(view.copies().front().value.isEmpty());  // valued from the prices shown
    EXPECT_GE(copies.count(), 1);
    EXPECT_EQ(pricing.count(), 0);

    const int copiesBefore = static_cast<int>(copies.count());
    view.selectCondition("CIB");
    f.settle();
    EXPECT_EQ(view.pricing().shownCondition, "CIB");
    EXPECT_EQ(pricing.count(), 1);
    EXPECT_EQ(copies.count(), copiesBefore);
    EXPECT_EQ(header.count(), 0);
    EXPECT_EQ(catalog.count(), 0);
}

TEST(GameDetailViewTest, TheDialogFollowsTheWindowAndEditsTheCopyOfItsRow) {
    GameDetailFixture f;
    f.pricing.answerAll(guideAnswer(Market::US, {{ItemCondition::LOOSE, 900}}));
    const int64_t id = f.putScan("Kirby");
    f.putOwned(id, ItemCondition::LOOSE, 899);
    ShownPage page(f, id);
    GameDetailView& view = page.view;
    ASSERT_EQ(view.copies().size(), 1);
    EXPECT_EQ(view.dialog().kind, "none");

    view.openDraft();
    EXPECT_EQ(view.dialog().kind, "Draft");
    EXPECT_FALSE(view.dialog().draft.price.isEmpty());
    EXPECT_EQ(view.dialog().copy, nullptr);

    view.openEdit(1);  // no such row: the draft stays
    EXPECT_EQ(view.dialog().kind, "Draft");
    view.openEdit(0);
    EXPECT_EQ(view.dialog().kind, "EditOwned");
    ASSERT_NE(view.dialog().copy, nullptr);
    EXPECT_EQ(view.dialog().entry, nullptr);

    view.removeEdited();
    f.settle();
    EXPECT_EQ(view.dialog().kind, "none");
    EXPECT_TRUE(view.copies().isEmpty());
}

}  // namespace
}  // namespace cartavo::presentation
