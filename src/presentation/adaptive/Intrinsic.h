#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

namespace cartavo::presentation {

/// The minimum intrinsic width of an item, as the layouts that give words room ask for it: the
/// narrowest the item can be without breaking inside a word. A text component reports its
/// longest word (`Intrinsic.minWidth: Adaptive.widestWord(text, font)`); a container of texts
/// reports the largest of its children's. An item that reports nothing counts as a text when it
/// has a wrapping text and a font, else as its implicit width.
class Intrinsic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Intrinsic is an attached property")
    QML_ATTACHED(Intrinsic)
    /// Negative until reported.
    Q_PROPERTY(qreal minWidth READ minWidth WRITE setMinWidth NOTIFY minWidthChanged)

public:
    explicit Intrinsic(QObject* parent = nullptr) : QObject(parent) {}
    static Intrinsic* qmlAttachedProperties(QObject* object) { return new Intrinsic(object); }

    [[nodiscard]] qreal minWidth() const noexcept { return minWidth_; }
    void setMinWidth(qreal width);

    /// The item's minimum intrinsic width by the rules above.
    [[nodiscard]] static qreal of(QQuickItem& item);
    /// The reported width's holder, when the item has one.
    [[nodiscard]] static Intrinsic* reported(QQuickItem& item);

Q_SIGNALS:
    void minWidthChanged();

private:
    qreal minWidth_ = -1;
};

}  // namespace cartavo::presentation
