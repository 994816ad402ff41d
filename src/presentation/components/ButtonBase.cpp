#include "presentation/components/ButtonBase.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QtMath>

namespace cartavo::presentation {
namespace {

bool isKeyboardReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::ShortcutFocusReason;
}

}  // namespace

ButtonBase::ButtonBase(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
}

void ButtonBase::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Q_EMIT textChanged();
}

void ButtonBase::setHoverEnabled(bool enabled) {
    if (enabled == acceptHoverEvents()) return;
    setAcceptHoverEvents(enabled);
    if (!enabled) setHovered(false);
    Q_EMIT hoverEnabledChanged();
}

void ButtonBase::setCheckable(bool checkable) {
    if (checkable == checkable_) return;
    checkable_ = checkable;
    Q_EMIT checkableChanged();
}

void ButtonBase::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Q_EMIT checkedChanged();
}

void ButtonBase::setFocusPolicy(Qt::FocusPolicy policy) {
    if (policy == focusPolicy_) return;
    focusPolicy_ = policy;
    setActiveFocusOnTab((policy & Qt::TabFocus) != 0);
    Q_EMIT focusPolicyChanged();
}

void ButtonBase::setLength(qreal& length, qreal value, void (ButtonBase::*changed)()) {
    if (qFuzzyCompare(length, value)) return;
    length = value;
    layOut();
    Q_EMIT(this->*changed)();
    if (&length == &leftPadding_ || &length == &rightPadding_) Q_EMIT availableWidthChanged();
    if (&length == &topPadding_ || &length == &bottomPadding_) Q_EMIT availableHeightChanged();
}

qreal ButtonBase::availableWidth() const {
    return qMax<qreal>(0, width() - leftPadding_ - rightPadding_);
}

qreal ButtonBase::availableHeight() const {
    return qMax<qreal>(0, height() - topPadding_ - bottomPadding_);
}

void ButtonBase::setContentItem(QQuickItem* item) {
    if (item == contentItem_) return;
    if (contentItem_ != nullptr) {
        disconnect(contentItem_, nullptr, this, nullptr);
        contentItem_->setParentItem(nullptr);
    }
    contentItem_ = item;
    adopt(item, 0, true);
    layOut();
    Q_EMIT contentItemChanged();
    Q_EMIT implicitContentWidthChanged();
    Q_EMIT implicitContentHeightChanged();
}

void ButtonBase::setBackground(QQuickItem* item) {
    if (item == background_) return;
    if (background_ != nullptr) {
        disconnect(background_, nullptr, this, nullptr);
        background_->setParentItem(nullptr);
    }
    background_ = item;
    // Behind the content and any other child, unless it says otherwise.
    adopt(item, -1, false);
    layOut();
    Q_EMIT backgroundChanged();
    Q_EMIT implicitBackgroundWidthChanged();
    Q_EMIT implicitBackgroundHeightChanged();
}

void ButtonBase::adopt(QQuickItem* item, qreal z, bool content) {
    if (item == nullptr) return;
    item->setParentItem(this);
    if (qFuzzyIsNull(item->z())) item->setZ(z);
    connect(item, &QQuickItem::implicitWidthChanged, this,
            content ? &ButtonBase::implicitContentWidthChanged
                    : &ButtonBase::implicitBackgroundWidthChanged);
    connect(item, &QQuickItem::implicitHeightChanged, this,
            content ? &ButtonBase::implicitContentHeightChanged
                    : &ButtonBase::implicitBackgroundHeightChanged);
}

qreal ButtonBase::implicitContentWidth() const {
    return contentItem_ != nullptr ? contentItem_->implicitWidth() : 0;
}

qreal ButtonBase::implicitContentHeight() const {
    return contentItem_ != nullptr ? contentItem_->implicitHeight() : 0;
}

qreal ButtonBase::implicitBackgroundWidth() const {
    return background_ != nullptr ? background_->implicitWidth() : 0;
}

qreal ButtonBase::implicitBackgroundHeight() const {
    return background_ != nullptr ? background_->implicitHeight() : 0;
}

void ButtonBase::layOut() {
    // Once, when made: the sizes bound while it is made would lay it out again and again.
    if (!isComponentComplete()) return;
    if (background_ != nullptr) {
        background_->setPosition({leftInset_, topInset_});
        background_->setSize({qMax<qreal>(0, width() - leftInset_ - rightInset_),
                              qMax<qreal>(0, height() - topInset_ - bottomInset_)});
    }
    if (contentItem_ != nullptr) {
        contentItem_->setPosition({leftPadding_, topPadding_});
        contentItem_->setSize({availableWidth(), availableHeight()});
    }
}

void ButtonBase::componentComplete() {
    QQuickItem::componentComplete();
    layOut();
}

void ButtonBase::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    layOut();
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width())) Q_EMIT availableWidthChanged();
    if (!qFuzzyCompare(newGeometry.height(), oldGeometry.height())) Q_EMIT availableHeightChanged();
}

void ButtonBase::setPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    Q_EMIT pressedChanged();
}

void ButtonBase::setHovered(bool hovered) {
    if (hovered == hovered_) return;
    hovered_ = hovered;
    Q_EMIT hoveredChanged();
}

void ButtonBase::setVisualFocus(bool visualFocus) {
    if (visualFocus == visualFocus_) return;
    visualFocus_ = visualFocus;
    Q_EMIT visualFocusChanged();
}

void ButtonBase::finishPress(bool inside) {
    holdTimer_.stop();
    const bool wasPressed = pressed_;
    const bool wasHeld = held_;
    held_ = false;
    setPressed(false);
    if (!wasPressed) {
        Q_EMIT canceled();
        return;
    }
    Q_EMIT released();
    if (inside && !wasHeld) click();
}

void ButtonBase::click() {
    if (checkable_) {
        setChecked(!checked_);
        Q_EMIT toggled();
    }
    Q_EMIT clicked();
}

void ButtonBase::cancelPress() {
    holdTimer_.stop();
    held_ = false;
    if (!pressed_) return;
    setPressed(false);
    Q_EMIT canceled();
}

void ButtonBase::accessiblePressAction() {
    if (isEnabled()) click();
}

void ButtonBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if ((focusPolicy_ & Qt::ClickFocus) != 0) forceActiveFocus(Qt::MouseFocusReason);
    pressPoint_ = event->position();
    held_ = false;
    setPressed(true);
    if (isSignalConnected(QMetaMethod::fromSignal(&ButtonBase::pressAndHold))) {
        holdTimer_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
    }
    event->accept();
}

void ButtonBase::mouseMoveEvent(QMouseEvent* event) {
    const QPointF moved = event->position() - pressPoint_;
    if (qMax(qAbs(moved.x()), qAbs(moved.y()))
        >= QGuiApplication::styleHints()->startDragDistance()) {
        holdTimer_.stop();
    }
    if (!held_) setPressed(contains(event->position()));
    event->accept();
}

void ButtonBase::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    finishPress(contains(event->position()));
    event->accept();
}

void ButtonBase::mouseUngrabEvent() {
    cancelPress();
}

void ButtonBase::hoverEnterEvent(QHoverEvent* event) {
    setHovered(true);
    // Taken, as Qt Quick's controls take it: the items below are not hovered through it.
    event->accept();
}

void ButtonBase::hoverLeaveEvent(QHoverEvent* event) {
    setHovered(false);
    event->accept();
}

void ButtonBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier) {
        event->ignore();
        return;
    }
    if (!event->isAutoRepeat()) {
        held_ = false;
        setPressed(true);
    }
    event->accept();
}

void ButtonBase::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || !pressed_) {
        event->ignore();
        return;
    }
    if (!event->isAutoRepeat()) finishPress(true);
    event->accept();
}

void ButtonBase::focusInEvent(QFocusEvent* event) {
    QQuickItem::focusInEvent(event);
    setVisualFocus(isKeyboardReason(event->reason()));
}

void ButtonBase::focusOutEvent(QFocusEvent* event) {
    QQuickItem::focusOutEvent(event);
    setVisualFocus(false);
    // A press from the keyboard ends with the focus.
    cancelPress();
}

void ButtonBase::timerEvent(QTimerEvent* event) {
    if (event->timerId() != holdTimer_.timerId()) {
        QQuickItem::timerEvent(event);
        return;
    }
    holdTimer_.stop();
    if (!pressed_) return;
    held_ = true;
    Q_EMIT pressAndHold();
}

void ButtonBase::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if ((change == ItemEnabledHasChanged || change == ItemVisibleHasChanged) && !value.boolValue) {
        setHovered(false);
        cancelPress();
    }
}

}  // namespace cartavo::presentation
