#pragma once

#include <QtQml/qqmlregistration.h>
#include <QBasicTimer>
#include <QPointF>
#include <QQuickItem>
#include <QString>

namespace cartavo::presentation {

/// What the app's buttons, chips, tabs and tappable rows are made on: a press, a click and the
/// states a Material state layer and focus ring draw (`pressed`, `hovered`, `visualFocus`), with
/// the `background` filling the item (less the insets) and the `contentItem` inside the padding,
/// as Qt Quick Templates' AbstractButton lays them out. It needs Qt Quick alone, so the screens a
/// start shows load no Templates module.
///
/// A left-button press inside presses it; moving out releases `pressed` and moving back presses it
/// again; letting go while pressed emits `released`, then `clicked` when over the button; letting
/// go after the pointer left it, or losing the grab (a list taking the drag), emits `canceled`.
/// Holding still for the platform's press-and-hold time emits `pressAndHold`, and then letting go
/// clicks nothing. Space, Return and Enter press it from the keyboard and click it when let go
/// (the same key; another key meanwhile does nothing); `focusPolicy` says whether a
/// click (Qt.ClickFocus), Tab (Qt.TabFocus), both (Qt.StrongFocus, the default) or nothing gives it
/// focus. `visualFocus` holds while it has the active focus from Tab, Backtab or a shortcut, so a
/// focus ring shows for the keyboard only. A `checkable` one flips `checked` on each click, before
/// `clicked`. A disabled or hidden one is neither pressed nor hovered; without `hoverEnabled` it is
/// never hovered. An assistive technology's press action clicks it. Its accessible role is a
/// button and its accessible name its `text`, following it, unless the QML sets `Accessible.role`
/// or `Accessible.name` itself. It takes the hover, as Qt Quick's controls do.
///
/// GUI thread only.
class ButtonBase : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool visualFocus READ hasVisualFocus NOTIFY visualFocusChanged)
    Q_PROPERTY(
        bool hoverEnabled READ isHoverEnabled WRITE setHoverEnabled NOTIFY hoverEnabledChanged)
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable NOTIFY checkableChanged)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(
        Qt::FocusPolicy focusPolicy READ focusPolicy WRITE setFocusPolicy NOTIFY focusPolicyChanged)
    Q_PROPERTY(qreal leftPadding READ leftPadding WRITE setLeftPadding NOTIFY leftPaddingChanged)
    Q_PROPERTY(
        qreal rightPadding READ rightPadding WRITE setRightPadding NOTIFY rightPaddingChanged)
    Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY topPaddingChanged)
    Q_PROPERTY(
        qreal bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY bottomPaddingChanged)
    Q_PROPERTY(qreal leftInset READ leftInset WRITE setLeftInset NOTIFY leftInsetChanged)
    Q_PROPERTY(qreal rightInset READ rightInset WRITE setRightInset NOTIFY rightInsetChanged)
    Q_PROPERTY(qreal topInset READ topInset WRITE setTopInset NOTIFY topInsetChanged)
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)
    Q_PROPERTY(qreal availableWidth READ availableWidth NOTIFY availableWidthChanged)
    Q_PROPERTY(qreal availableHeight READ availableHeight NOTIFY availableHeightChanged)
    Q_PROPERTY(
        QQuickItem* contentItem READ contentItem WRITE setContentItem NOTIFY contentItemChanged)
    Q_PROPERTY(QQuickItem* background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(
        qreal implicitContentWidth READ implicitContentWidth NOTIFY implicitContentWidthChanged)
    Q_PROPERTY(
        qreal implicitContentHeight READ implicitContentHeight NOTIFY implicitContentHeightChanged)
    Q_PROPERTY(qreal implicitBackgroundWidth READ implicitBackgroundWidth NOTIFY
                   implicitBackgroundWidthChanged)
    Q_PROPERTY(qreal implicitBackgroundHeight READ implicitBackgroundHeight NOTIFY
                   implicitBackgroundHeightChanged)

public:
    explicit ButtonBase(QQuickItem* parent = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    void setText(const QString& text);
    [[nodiscard]] bool isPressed() const noexcept { return pressed_; }
    [[nodiscard]] bool isHovered() const noexcept { return hovered_; }
    [[nodiscard]] bool hasVisualFocus() const noexcept { return visualFocus_; }
    [[nodiscard]] bool isHoverEnabled() const noexcept { return acceptHoverEvents(); }
    void setHoverEnabled(bool enabled);
    [[nodiscard]] bool isCheckable() const noexcept { return checkable_; }
    void setCheckable(bool checkable);
    [[nodiscard]] bool isChecked() const noexcept { return checked_; }
    void setChecked(bool checked);
    [[nodiscard]] Qt::FocusPolicy focusPolicy() const noexcept { return focusPolicy_; }
    void setFocusPolicy(Qt::FocusPolicy policy);

    [[nodiscard]] qreal leftPadding() const noexcept { return leftPadding_; }
    void setLeftPadding(qreal value) {
        setLength(leftPadding_, value, &ButtonBase::leftPaddingChanged,
                  &ButtonBase::availableWidthChanged);
    }
    [[nodiscard]] qreal rightPadding() const noexcept { return rightPadding_; }
    void setRightPadding(qreal value) {
        setLength(rightPadding_, value, &ButtonBase::rightPaddingChanged,
                  &ButtonBase::availableWidthChanged);
    }
    [[nodiscard]] qreal topPadding() const noexcept { return topPadding_; }
    void setTopPadding(qreal value) {
        setLength(topPadding_, value, &ButtonBase::topPaddingChanged,
                  &ButtonBase::availableHeightChanged);
    }
    [[nodiscard]] qreal bottomPadding() const noexcept { return bottomPadding_; }
    void setBottomPadding(qreal value) {
        setLength(bottomPadding_, value, &ButtonBase::bottomPaddingChanged,
                  &ButtonBase::availableHeightChanged);
    }
    [[nodiscard]] qreal leftInset() const noexcept { return leftInset_; }
    void setLeftInset(qreal value) { setLength(leftInset_, value, &ButtonBase::leftInsetChanged); }
    [[nodiscard]] qreal rightInset() const noexcept { return rightInset_; }
    void setRightInset(qreal value) {
        setLength(rightInset_, value, &ButtonBase::rightInsetChanged);
    }
    [[nodiscard]] qreal topInset() const noexcept { return topInset_; }
    void setTopInset(qreal value) { setLength(topInset_, value, &ButtonBase::topInsetChanged); }
    [[nodiscard]] qreal bottomInset() const noexcept { return bottomInset_; }
    void setBottomInset(qreal value) {
        setLength(bottomInset_, value, &ButtonBase::bottomInsetChanged);
    }
    [[nodiscard]] qreal availableWidth() const;
    [[nodiscard]] qreal availableHeight() const;

    [[nodiscard]] QQuickItem* contentItem() const noexcept { return contentItem_; }
    void setContentItem(QQuickItem* item);
    [[nodiscard]] QQuickItem* background() const noexcept { return background_; }
    void setBackground(QQuickItem* item);
    [[nodiscard]] qreal implicitContentWidth() const;
    [[nodiscard]] qreal implicitContentHeight() const;
    [[nodiscard]] qreal implicitBackgroundWidth() const;
    [[nodiscard]] qreal implicitBackgroundHeight() const;

    /// Called by the accessibility bridge for the press action: clicks the button.
    Q_INVOKABLE void accessiblePressAction();

Q_SIGNALS:
    void clicked();
    void released();
    void canceled();
    void pressAndHold();
    void toggled();
    void textChanged();
    void pressedChanged();
    void hoveredChanged();
    void visualFocusChanged();
    void hoverEnabledChanged();
    void checkableChanged();
    void checkedChanged();
    void focusPolicyChanged();
    // One signal each: a binding on some of them reads them one after the other.
    void leftPaddingChanged();
    void rightPaddingChanged();
    void topPaddingChanged();
    void bottomPaddingChanged();
    void leftInsetChanged();
    void rightInsetChanged();
    void topInsetChanged();
    void bottomInsetChanged();
    void availableWidthChanged();
    void availableHeightChanged();
    void contentItemChanged();
    void backgroundChanged();
    void implicitContentWidthChanged();
    void implicitContentHeightChanged();
    void implicitBackgroundWidthChanged();
    void implicitBackgroundHeightChanged();

protected:
    void componentComplete() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    using Signal = void (ButtonBase::*)();
    // Sets `field` and emits `changed` when the value differs; says whether it did.
    template <typename T>
    bool change(T& field, const T& value, Signal changed);
    // A padding or inset: lays the parts out again; a padding also changes the available size.
    void setLength(qreal& length, qreal value, Signal changed, Signal availableChanged = nullptr);
    // Puts `item` in `slot` (the content or the background) at `z` unless it has a z of its own.
    bool replace(QQuickItem*& slot, QQuickItem* item, qreal z, Signal implicitWidthSignal,
                 Signal implicitHeightSignal);
    void setPressed(bool pressed);
    void setHovered(bool hovered);
    void setVisualFocus(bool visualFocus);
    // Released over the button: flips a checkable one, then clicks, unless the press was held.
    void finishPress(bool inside);
    void click();
    void cancelPress();
    void layOut();

    QString text_;
    bool pressed_ = false;
    bool hovered_ = false;
    bool visualFocus_ = false;
    bool checkable_ = false;
    bool checked_ = false;
    // Set when pressAndHold was emitted for the current press: its release clicks nothing.
    bool held_ = false;
    // The key of a press from the keyboard: only its release clicks.
    int pressKey_ = 0;
    // Qt Quick's Accessible attached object, made at completion; and whether its name is the
    // text's (no QML set one).
    QObject* accessible_ = nullptr;
    bool nameFromText_ = false;
    Qt::FocusPolicy focusPolicy_ = Qt::StrongFocus;
    qreal leftPadding_ = 0;
    qreal rightPadding_ = 0;
    qreal topPadding_ = 0;
    qreal bottomPadding_ = 0;
    qreal leftInset_ = 0;
    qreal rightInset_ = 0;
    qreal topInset_ = 0;
    qreal bottomInset_ = 0;
    QQuickItem* contentItem_ = nullptr;
    QQuickItem* background_ = nullptr;
    QPointF pressPoint_;
    QBasicTimer holdTimer_;
};

}  // namespace cartavo::presentation
