#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <memory>

#include "presentation/adaptive/TextLayoutItems.h"

namespace cartavo::presentation {
namespace {

// Destroying a hidden layout (a page that has left the screen) unparents its children, which
// then report themselves visible: the layout must no longer hear it, since only its QQuickItem
// part is left by then (the sanitizer build's UBSan stops at the call on the half-destroyed
// object). Every kind of layout shares this.
TEST(TextLayoutItemsTest, ALayoutGoingAwayNoLongerHearsItsChildren) {
    std::vector<std::unique_ptr<TextLayoutItem>> layouts;
    layouts.push_back(std::make_unique<WordsWithAsideItem>());
    layouts.push_back(std::make_unique<SideBySideOrStackedItem>());
    layouts.push_back(std::make_unique<LabelsAndValuesItem>());
    for (auto& layout : layouts) {
        QPointer<QQuickItem> words = new QQuickItem(layout.get());
        QPointer<QQuickItem> aside = new QQuickItem(layout.get());
        words->setImplicitWidth(120);
        aside->setImplicitWidth(40);
        ASSERT_EQ(layout->childItems().size(), 2);
        layout->setVisible(false);

        layout.reset();
        EXPECT_TRUE(words.isNull());
        EXPECT_TRUE(aside.isNull());
    }
}

}  // namespace
}  // namespace cartavo::presentation
