#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace cartavo::presentation {

/// The desktop's back gesture for the whole window: Esc, Alt+Left, the Back key and the mouse's
/// back button. Each gesture emits `activated` once: a held key's repeats and the button's
/// release are swallowed. A key goes its usual way while the focus is inside a popup, unless
/// it is inside one of `ownItems` (the sheet's content): a menu or a dialog closes on Esc by
/// itself. Place one per window. GUI thread.
class BackGesture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// Items inside popups whose keys still count as back: the sheet's content. Setting them also
    /// puts the gesture's filter of the window's events first again: the popup overlay, made with
    /// the first popup (the sheet, made after the window's first frame), filters them too, and
    /// the filter installed last sees them first.
    Q_PROPERTY(QList<QQuickItem*> ownItems READ ownItems WRITE setOwnItems NOTIFY ownItemsChanged)

public:
    explicit BackGesture(QQuickItem* parent = nullptr);
    ~BackGesture() override;

    [[nodiscard]] QList<QQuickItem*> ownItems() const { return ownItems_; }
    void setOwnItems(const QList<QQuickItem*>& items);

Q_SIGNALS:
    void activated();
    void ownItemsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    [[nodiscard]] bool focusInForeignPopup() const;

    QPointer<QQuickWindow> window_;
    QList<QQuickItem*> ownItems_;
};

}  // namespace cartavo::presentation
