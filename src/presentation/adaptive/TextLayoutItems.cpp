#include "presentation/adaptive/TextLayoutItems.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

#include "presentation/adaptive/Adaptive.h"
#include "presentation/adaptive/Intrinsic.h"

namespace cartavo::presentation {
namespace {

int px(qreal length) {
    return roundPx(static_cast<float>(length));
}

// A child's own width: the implicit one, or the one it was given when it has none.
qreal naturalWidth(const QQuickItem& item) {
    return item.implicitWidth() > 0 ? item.implicitWidth() : item.width();
}

qreal naturalHeight(const QQuickItem& item) {
    return item.implicitHeight() > 0 ? item.implicitHeight() : item.height();
}

}  // namespace

TextLayoutItem::TextLayoutItem(QQuickItem* parent) : QQuickItem(parent) {}

TextLayoutItem::~TextLayoutItem() {
    // ~QQuickItem unparents the children, and each then says it is no longer visible: by then
    // only the QQuickItem of this object is left to receive it.
    for (QQuickItem* child : childItems()) unwatch(child);
}

void TextLayoutItem::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange) watch(value.item);
    if (change == ItemChildRemovedChange) unwatch(value.item);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, value);
}

void TextLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) polish();
}

void TextLayoutItem::watch(QQuickItem* child) {
    connect(child, &QQuickItem::implicitWidthChanged, this, &TextLayoutItem::relayout);
    connect(child, &QQuickItem::implicitHeightChanged, this, &TextLayoutItem::relayout);
    connect(child, &QQuickItem::visibleChanged, this, &TextLayoutItem::relayout);
}

void TextLayoutItem::unwatch(QQuickItem* child) {
    disconnect(child, nullptr, this, nullptr);
    if (Intrinsic* reported = Intrinsic::reported(*child))
        disconnect(reported, nullptr, this, nullptr);
}

Measurable TextLayoutItem::measurable(QQuickItem& child) {
    if (Intrinsic* reported = Intrinsic::reported(child)) {
        connect(reported, &Intrinsic::minWidthChanged, this, &TextLayoutItem::relayout,
                Qt::UniqueConnection);
    }
    return {static_cast<int>(std::ceil(Intrinsic::of(child))), [&child](const Constraints& c) {
                // Up to the next whole pixel: a text given a hair less than its width elides.
                qreal width = std::ceil(naturalWidth(child));
                if (c.maxWidth) width = std::min(width, static_cast<qreal>(*c.maxWidth));
                width = std::max(width, static_cast<qreal>(c.minWidth));
                // Whole pixels, so that placing the child later gives it the same width.
                child.setWidth(px(width));
                return Size{px(width), px(naturalHeight(child))};
            }};
}

void TextLayoutItem::updatePolish() {
    // The children's sizes change while they are measured; those changes are this pass's own.
    const QScopedValueRollback<bool> laying(laying_, true);
    std::vector<QQuickItem*> shown;
    for (QQuickItem* child : childItems()) {
        if (child->isVisible()) shown.push_back(child);
    }
    std::vector<Measurable> children;
    for (QQuickItem* child : shown) children.push_back(measurable(*child));
    Constraints constraints;
    if (widthValid()) constraints.maxWidth = px(width());
    const Arranged arranged = arrange(constraints, children);
    for (size_t i = 0; i < shown.size() && i < arranged.children.size(); ++i) {
        const Place& place = arranged.children[i];
        shown[i]->setPosition({static_cast<qreal>(place.x), static_cast<qreal>(place.y)});
        shown[i]->setWidth(place.width);
    }
    setImplicitSize(arranged.size.width, arranged.size.height);
}

WordsWithAsideItem::WordsWithAsideItem(QQuickItem* parent) : TextLayoutItem(parent) {
    connect(this, &WordsWithAsideItem::settingsChanged, this, &TextLayoutItem::relayout);
}

TextLayoutItem::Arranged WordsWithAsideItem::arrange(const Constraints& constraints,
                                                     std::span<const Measurable> children) {
    if (children.size() != 2) return {};
    const VerticalAlignment alignment = verticalAlignment_ == Qt::AlignTop ? VerticalAlignment::Top
                                        : verticalAlignment_ == Qt::AlignBottom
                                            ? VerticalAlignment::Bottom
                                            : VerticalAlignment::Center;
    const AsideLayout layout =
        wordsWithAside(constraints, children[0], children[1], static_cast<float>(minWordsWidth_),
                       static_cast<float>(Adaptive::fontScale()), alignment);
    if (layout.stacked != stacked_) {
        stacked_ = layout.stacked;
        Q_EMIT stackedChanged();
    }
    return {layout.size, {layout.words, layout.aside}};
}

SideBySideOrStackedItem::SideBySideOrStackedItem(QQuickItem* parent) : TextLayoutItem(parent) {
    connect(this, &SideBySideOrStackedItem::settingsChanged, this, &TextLayoutItem::relayout);
}

TextLayoutItem::Arranged SideBySideOrStackedItem::arrange(const Constraints& constraints,
                                                          std::span<const Measurable> children) {
    const ChildrenLayout layout =
        sideBySideOrStacked(constraints, children, px(horizontalGap_), px(verticalGap_));
    if (layout.sideBySide != sideBySide_) {
        sideBySide_ = layout.sideBySide;
        Q_EMIT sideBySideChanged();
    }
    return {layout.size, layout.children};
}

LabelsAndValuesItem::LabelsAndValuesItem(QQuickItem* parent) : TextLayoutItem(parent) {
    connect(this, &LabelsAndValuesItem::settingsChanged, this, &TextLayoutItem::relayout);
}

TextLayoutItem::Arranged LabelsAndValuesItem::arrange(const Constraints& constraints,
                                                      std::span<const Measurable> children) {
    const ChildrenLayout layout =
        labelsAndValues(constraints, children, px(horizontalGap_), px(verticalGap_));
    return {layout.size, layout.children};
}

ReadableWidthItem::ReadableWidthItem(QQuickItem* parent) : TextLayoutItem(parent) {
    connect(this, &ReadableWidthItem::settingsChanged, this, &TextLayoutItem::relayout);
}

TextLayoutItem::Arranged ReadableWidthItem::arrange(const Constraints& constraints,
                                                    std::span<const Measurable> children) {
    if (children.empty()) return {};
    // The content fills the width it may take, as a column of settings does.
    Constraints filling = constraints;
    if (filling.maxWidth) filling.minWidth = *filling.maxWidth;
    const ReadableLayout layout = readableWidth(filling, px(max_), children[0]);
    return {layout.size, {layout.content}};
}

}  // namespace cartavo::presentation
