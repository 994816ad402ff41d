#include "presentation/components/ButtonBase.h"

#include <QtQml/qqml.h>
#include <QAccessible>
#include <QGuiApplication>
#include <QMetaType>
#include <QStyleHints>
#include <QtMath>

namespace cartavo::presentation {
namespace {

bool isKeyboardReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::ShortcutFocusReason;
}

bool isClickKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The Accessible attached object of `item` (Qt Quick's, as `Accessible.role` in QML makes it),
// made when it has none yet; null when Qt Quick's type is not registered.
QObject* accessibleOf(QObject* item) {
    static const QMetaObject* const type =
        QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (type == nullptr) return nullptr;
    return qmlAttachedPropertiesObject(item, qmlAttachedPropertiesFunction(item, type), true);
}

}  // namespace

ButtonBase::ButtonBase(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
}

template <typename T>
bool ButtonBase::change(T& field, const T& value, Signal changed) {
    if (field == value) return false;
    field = value;
    Q_EMIT(this->*changed)();
    return true;
}

void ButtonBase::setText(const QString& text) {
    const QString before = text_;
    if (!change(text_, text, &ButtonBase::textChanged)) return;
    // The name follows the text while nothing else has set it.
    if (nameFromText_ && accessible_ != nullptr) {
        if (accessible_->property("name").toString() == before) {
            accessible_->setProperty("name", text_);
        } else {
            nameFromText_ = false;
        }
    }
}

void ButtonBase::setHoverEnabled(bool enabled) {
    if (enabled == acceptHoverEvents()) return;
    setAcceptHoverEvents(enabled);
    if (!enabled) setHovered(false);
    Q_EMIT hoverEnabledChanged();
}

void ButtonBase::setCheckable(bool checkable) {
    change(checkable_, checkable, &ButtonBase::checkableChanged);
}

void ButtonBase::setChecked(bool checked) {
    change(checked_, checked, &ButtonBase::checkedChanged);
}

void ButtonBase::setFocusPolicy(Qt::FocusPolicy policy) {
    if (policy == focusPolicy_) return;
    focusPolicy_ = policy;
    setActiveFocusOnTab((policy & Qt::TabFocus) != 0);
    Q_EMIT focusPolicyChanged();
}

void ButtonBase::setLength(qreal& length, qreal value, Signal changed, Signal availableChanged) {
    if (qFuzzyCompare(length, value)) return;
    length = value;
    layOut();
    Q_EMIT(this->*changed)();
    if (availableChanged != nullptr) Q_EMIT(this->*availableChanged)();
}

qreal ButtonBase::availableWidth() const {
    return qMax<qreal>(0, width() - leftPadding_ - rightPadding_);
}

qreal ButtonBase::availableHeight() const {
    return qMax<qreal>(0, height() - topPadding_ - bottomPadding_);
}

void ButtonBase::setContentItem(QQuickItem* item) {
    if (replace(contentItem_, item, 0, &ButtonBase::implicitContentWidthChanged,
                &ButtonBase::implicitContentHeightChanged)) {
        Q_EMIT contentItemChanged();
    }
}

void ButtonBase::setBackground(QQuickItem* item) {
    // Behind the content and any other child, unless it says otherwise.
    if (replace(background_, item, -1, &ButtonBase::implicitBackgroundWidthChanged,
                &ButtonBase::implicitBackgroundHeightChanged)) {
        Q_EMIT backgroundChanged();
    }
}

bool ButtonBase::replace(QQuickItem*& slot, QQuickItem* item, qreal z, Signal implicitWidthSignal,
                         Signal implicitHeightSignal) {
    if (item == slot) return false;
    if (slot != nullptr) {
        disconnect(slot, nullptr, this, nullptr);
        slot->setParentItem(nullptr);
    }
    slot = item;
    if (item != nullptr) {
        item->setParentItem(this);
        if (qFuzzyIsNull(item->z())) item->setZ(z);
        connect(item, &QQuickItem::implicitWidthChanged, this, implicitWidthSignal);
        connect(item, &QQuickItem::implicitHeightChanged, this, implicitHeightSignal);
    }
    layOut();
    Q_EMIT(this->*implicitWidthSignal)();
    Q_EMIT(this->*implicitHeightSignal)();
    return true;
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
    // Laid out once it is complete, not at each size, padding and part set as it is made.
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
    // After the bindings: what the QML sets of the Accessible properties stays.
    accessible_ = accessibleOf(this);
    if (accessible_ == nullptr) return;
    if (accessible_->property("role").toInt() == QAccessible::NoRole) {
        accessible_->setProperty("role", QAccessible::Button);
    }
    nameFromText_ = accessible_->property("name").toString().isEmpty();
    if (nameFromText_) accessible_->setProperty("name", text_);
}

void ButtonBase::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    layOut();
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width())) Q_EMIT availableWidthChanged();
    if (!qFuzzyCompare(newGeometry.height(), oldGeometry.height())) Q_EMIT availableHeightChanged();
}

void ButtonBase::setPressed(bool pressed) {
    change(pressed_, pressed, &ButtonBase::pressedChanged);
}

void ButtonBase::setHovered(bool hovered) {
    change(hovered_, hovered, &ButtonBase::hoveredChanged);
}

void ButtonBase::setVisualFocus(bool visualFocus) {
    change(visualFocus_, visualFocus, &ButtonBase::visualFocusChanged);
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
    pressKey_ = 0;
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
    // The keypad's Enter comes with the keypad modifier.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!isClickKey(event->key()) || !plain || (pressed_ && event->key() != pressKey_)) {
        event->ignore();
        return;
    }
    if (!event->isAutoRepeat()) {
        held_ = false;
        pressKey_ = event->key();
        setPressed(true);
    }
    event->accept();
}

void ButtonBase::keyReleaseEvent(QKeyEvent* event) {
    if (!pressed_ || event->key() != pressKey_) {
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
