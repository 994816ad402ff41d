#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <QUrl>

namespace cartavo::presentation {

/// A single-colour drawing: the SVG at `source` (a `qrc:/`, `:/` or `file:` url, such as the
/// Drawables ones) fitted into the item keeping its aspect and centred, rasterised at the item's
/// size times the window's device pixel ratio, with every pixel's colour replaced by `color` and
/// its alpha kept. A translucent `color` mixes with the drawing's own colour as ColorOverlay does,
/// so an opaque one (the usual case) inks the shape exactly in it.
///
/// A source that is empty or cannot be read, or an empty item, draws nothing; one that cannot be
/// read is logged once (tag "TintedIcon") until `source` changes.
///
/// GUI thread: properties are set there and the drawing is rasterised there, once per polish
/// after source, colour, size or ratio changed; the render thread only makes its texture.
class TintedIcon : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit TintedIcon(QQuickItem* parent = nullptr);

    [[nodiscard]] QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);

    /// The pixels shown, in device pixels with the window's ratio set; null when nothing is
    /// drawn. Current after the polish that follows a change.
    [[nodiscard]] QImage image() const { return image_; }

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    [[nodiscard]] qreal devicePixelRatio() const;
    void readShape(QSize pixels);

    QUrl source_;
    QColor color_{Qt::black};
    // The drawing as read, before its colour is replaced, and what it was read for: a change
    // of colour alone only recolours it.
    QImage shape_;
    QUrl shapeSource_;
    QSize shapePixels_;
    bool failureLogged_ = false;
    QImage image_;
    bool imageChanged_ = false;
};

}  // namespace cartavo::presentation
