#include "presentation/lot/LotSummaryView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <chrono>

#include "presentation/lot/LotPageFixture.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;

TEST(LotSummaryViewTest, AViewModelHandedInThatGoesLeavesThePageWithoutOne) {
    auto page = std::make_unique<LotPage>();
    LotSummaryView view;
    QSignalSpy changed(&view, &LotSummaryView::viewModelChanged);
    view.setViewModel(page->viewModel.get());
    EXPECT_EQ(view.viewModel(), page->viewModel.get());
    page->viewModel.reset();
    EXPECT_EQ(view.viewModel(), nullptr);
    EXPECT_EQ(changed.count(), 2);
}

}  // namespace
}  // namespace cartavo::presentation
