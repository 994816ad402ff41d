#include "presentation/adaptive/TwoPane.h"

#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "presentation/adaptive/Adaptive.h"
#include "presentation/adaptive/PaneSplit.h"

namespace cartavo::presentation {
namespace {

qreal rounded(float value) {
    return std::floor(static_cast<qreal>(value) + 0.5);
}

}  // namespace

TwoPane::TwoPane(QQuickItem* parent) : QQuickItem(parent) {}

void TwoPane::setFirst(QQuickItem* item) {
    if (item == first_) return;
    first_ = item;
    watchPane(item);
    Q_EMIT layoutChanged();
    polish();
}

void TwoPane::setSecond(QQuickItem* item) {
    if (item == second_) return;
    second_ = item;
    watchPane(item);
    Q_EMIT layoutChanged();
    polish();
}

void TwoPane::setFolds(const QVariantList& folds) {
    if (folds == folds_) return;
    folds_ = folds;
    Q_EMIT layoutChanged();
    polish();
}

void TwoPane::watchPane(QQuickItem* item) {
    if (item != nullptr) {
        connect(item, &QQuickItem::visibleChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    }
}

void TwoPane::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemParentHasChanged || change == ItemSceneChange) watchAncestors();
    QQuickItem::itemChange(change, value);
}

void TwoPane::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    polish();
}

// The position in the window changes when any ancestor moves or the item moves to another
// parent (the frame around it changes).
void TwoPane::watchAncestors() {
    for (const auto& connection : ancestors_) disconnect(connection);
    ancestors_.clear();
    for (QQuickItem* item = parentItem(); item != nullptr; item = item->parentItem()) {
        ancestors_.push_back(connect(item, &QQuickItem::xChanged, this, &QQuickItem::polish));
        ancestors_.push_back(
            connect(item, &QQuickItem::parentChanged, this, &TwoPane::watchAncestors));
    }
    polish();
}

void TwoPane::updatePolish() {
    const qreal width = this->width();
    const qreal height = this->height();
    const qreal before[] = {windowLeft_, firstWidth_, secondStart_};
    windowLeft_ = mapToScene({0, 0}).x();
    const bool two = second_ != nullptr && second_->isVisible();
    if (two) {
        // The folds are in window pixels: the split is made in them and turned back into dp.
        const qreal dpr = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
        const auto toPx = [dpr](qreal dp) {
            return static_cast<float>(dp * dpr);
        };
        const qreal widthPx = std::round(width * dpr);
        const PaneSplit split =
            paneSplit(toPx(windowLeft_), static_cast<float>(widthPx), Adaptive::toFolds(folds_),
                      toPx(secondPaneWidth(static_cast<float>(width))), toPx(MIN_PANE_WIDTH));
        const qreal firstPx = std::clamp(rounded(split.firstWidth), 0.0, widthPx);
        const qreal secondPx = std::clamp(rounded(split.secondStart), firstPx, widthPx);
        firstWidth_ = firstPx / dpr;
        secondStart_ = secondPx / dpr;
        second_->setPosition({secondStart_, 0});
        second_->setSize({width - secondStart_, height});
    } else {
        firstWidth_ = width;
        secondStart_ = width;
    }
    if (first_) {
        first_->setPosition({0, 0});
        first_->setSize({firstWidth_, height});
    }
    const qreal after[] = {windowLeft_, firstWidth_, secondStart_};
    if (!std::equal(std::begin(before), std::end(before), std::begin(after))) {
        Q_EMIT layoutChanged();
    }
}

}  // namespace cartavo::presentation
