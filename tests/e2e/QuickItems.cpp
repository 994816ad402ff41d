/*
 * Finds and drives items in a Qt Quick window by walking its item tree from the content item. The
 * text list and the button search share one walk and one test of what is shown, so both leave out
 * the same hidden items. A tap scrolls first, then sends a real mouse click to a point in the
 * window, so it lands on whatever lies at that point.
 */
#include "QuickItems.h"

#include <QTest>
#include <algorithm>

namespace cartavo::testing {
namespace {

// `isVisible` already takes the ancestors into account, but `opacity` is each item's own value, so
// a transparent parent is found only by climbing the chain.
bool shows(const QQuickItem& item) {
    if (!item.isVisible()) return false;
    for (const QQuickItem* at = &item; at != nullptr; at = at->parentItem()) {
        if (at->opacity() <= 0.0) return false;
    }
    return true;
}

bool hasClicked(const QQuickItem& item) {
    // The signature must match exactly: a `clicked` signal that carries an argument does not
    // count.
    return item.metaObject()->indexOfSignal("clicked()") >= 0;
}

}  // namespace

QList<QQuickItem*> itemsUnder(QQuickItem* root) {
    QList<QQuickItem*> out;
    if (root == nullptr) return out;
    out.append(root);
    for (QQuickItem* child : root->childItems()) out.append(itemsUnder(child));
    return out;
}

QStringList shownTexts(QQuickWindow& window) {
    QStringList texts;
    for (QQuickItem* item : itemsUnder(window.contentItem())) {
        if (item->inherits("QQuickText") && shows(*item)) {
            texts.append(item->property("text").toString());
        }
    }
    return texts;
}

QQuickItem* tappable(QQuickWindow& window, const std::function<bool(QQuickItem&)>& match) {
    for (QQuickItem* item : itemsUnder(window.contentItem())) {
        if (hasClicked(*item) && shows(*item) && item->isEnabled() && match(*item)) return item;
    }
    return nullptr;
}

QQuickItem* button(QQuickWindow& window, const QString& label) {
    // The whole text must match, so "Loose" does not find "Loose · 3".
    return tappable(window, [&](QQuickItem& item) { return item.property("text") == label; });
}

namespace {

void scrollTo(QQuickItem& item) {
    for (QQuickItem* at = item.parentItem(); at != nullptr; at = at->parentItem()) {
        if (!at->inherits("QQuickFlickable")) continue;
        const auto* content = at->property("contentItem").value<QQuickItem*>();
        const QPointF top = item.mapToItem(content, QPointF(0, 0));
        // A list's header starts above zero: its content begins at originY.
        const double origin = at->property("originY").toDouble();
        // Content shorter than the view would give a negative room, and `std::clamp` needs its
        // lower bound not above its upper one.
        const double room = std::max(0.0, at->property("contentHeight").toDouble() - at->height());
        // Centres the item: at 1000 in a view 800 high, an item 40 high wants 1000 - 380 = 620;
        // with content 1200 high the clamp stops at 400.
        const double wanted = top.y() - (at->height() - item.height()) / 2;
        at->setProperty("contentY", std::clamp(wanted, origin, origin + room));
    }
}

}  // namespace

void tap(QQuickWindow& window, QQuickItem& item) {
    // On a busy machine a page may not have laid out its content yet, and the flickable has no
    // room to scroll the item into the window: scrolled again until it shows, for a while.
    QPointF centre;
    for (int attempt = 0; attempt < 40; ++attempt) {
        scrollTo(item);
        QCoreApplication::processEvents();
        centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
        if (QRectF(0, 0, window.width(), window.height()).contains(centre)) break;
        QTest::qWait(25);
    }
    // Reached even when the item never came into the window; the click then goes to the last
    // centre computed.
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

bool waitFor(const std::function<bool()>& done, int limitMs) {
    return QTest::qWaitFor(done, limitMs);
}

}  // namespace cartavo::testing
