#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QRectF>

namespace cartavo::presentation {

/// A rectangle whose four corners each have their own radius (Rectangle has one for all), filled
/// and optionally outlined: the shapes of connected buttons and segmented list items. A radius
/// larger than half a side is reduced to fit. GUI thread.
class CornerShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal topLeftRadius READ topLeftRadius WRITE setTopLeftRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal topRightRadius READ topRightRadius WRITE setTopRightRadius NOTIFY shapeChanged)
    Q_PROPERTY(
        qreal bottomLeftRadius READ bottomLeftRadius WRITE setBottomLeftRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal bottomRightRadius READ bottomRightRadius WRITE setBottomRightRadius NOTIFY
                   shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY shapeChanged)

public:
    explicit CornerShape(QQuickItem* parent = nullptr);

    /// The outline of `rect` with radii clockwise from the top left.
    [[nodiscard]] static QPainterPath outline(QRectF rect, qreal topLeft, qreal topRight,
                                              qreal bottomRight, qreal bottomLeft);

    [[nodiscard]] qreal topLeftRadius() const noexcept { return topLeft_; }
    void setTopLeftRadius(qreal radius) { change(topLeft_, radius); }
    [[nodiscard]] qreal topRightRadius() const noexcept { return topRight_; }
    void setTopRightRadius(qreal radius) { change(topRight_, radius); }
    [[nodiscard]] qreal bottomLeftRadius() const noexcept { return bottomLeft_; }
    void setBottomLeftRadius(qreal radius) { change(bottomLeft_, radius); }
    [[nodiscard]] qreal bottomRightRadius() const noexcept { return bottomRight_; }
    void setBottomRightRadius(qreal radius) { change(bottomRight_, radius); }
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);
    [[nodiscard]] QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    [[nodiscard]] qreal borderWidth() const noexcept { return borderWidth_; }
    void setBorderWidth(qreal width) { change(borderWidth_, width); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();

private:
    void change(qreal& field, qreal value);

    qreal topLeft_ = 0;
    qreal topRight_ = 0;
    qreal bottomLeft_ = 0;
    qreal bottomRight_ = 0;
    QColor color_;
    QColor borderColor_ = Qt::transparent;
    qreal borderWidth_ = 0;
};

}  // namespace cartavo::presentation
