#include "presentation/navigation/BackGesture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace cartavo::presentation {
namespace {

bool isBackKey(const QKeyEvent& key) {
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier)
           || (key.key() == Qt::Key_Left && modifiers == Qt::AltModifier)
           || key.key() == Qt::Key_Back;
}

}  // namespace

BackGesture::BackGesture(QQuickItem* parent) : QQuickItem(parent) {}

BackGesture::~BackGesture() {
    if (window_) window_->removeEventFilter(this);
}

void BackGesture::setOwnItems(const QList<QQuickItem*>& items) {
    if (items == ownItems_) return;
    ownItems_ = items;
    if (window_) {
        window_->removeEventFilter(this);
        window_->installEventFilter(this);
    }
    Q_EMIT ownItemsChanged();
}

void BackGesture::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange) {
        if (window_) window_->removeEventFilter(this);
        window_ = value.window;
        if (window_) window_->installEventFilter(this);
    }
    QQuickItem::itemChange(change, value);
}

// Popups lie on the window's overlay, a child of its content item.
bool BackGesture::focusInForeignPopup() const {
    if (!window_) return false;
    const QQuickItem* overlay = nullptr;
    for (const QQuickItem* child : window_->contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay")) overlay = child;
    }
    if (overlay == nullptr) return false;
    bool inOwn = false;
    for (const QQuickItem* item = window_->activeFocusItem(); item != nullptr;
         item = item->parentItem()) {
        inOwn = inOwn || ownItems_.contains(const_cast<QQuickItem*>(item));
        if (item->parentItem() == overlay) return !inOwn;
    }
    return false;
}

bool BackGesture::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || !isEnabled()) return QQuickItem::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (!isBackKey(key) || focusInForeignPopup()) break;
            if (!key.isAutoRepeat()) Q_EMIT activated();
            return true;
        }
        case QEvent::KeyRelease: {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (isBackKey(key) && !focusInForeignPopup()) return true;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<const QMouseEvent&>(*event).button() != Qt::BackButton) break;
            if (event->type() == QEvent::MouseButtonPress) Q_EMIT activated();
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<const QMouseEvent&>(*event).button() == Qt::BackButton) return true;
            break;
        default: break;
    }
    return QQuickItem::eventFilter(watched, event);
}

}  // namespace cartavo::presentation
