#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QSizeF>

namespace cartavo::presentation {

/// A filled "cookie": a circle with `points` rounded bumps whose valleys lie at `innerRadius`
/// of the outer radius, stretched to fill the item (by default the nine-sided cookie of the
/// Material shape library). GUI thread.
class CookieShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int points READ points WRITE setPoints NOTIFY shapeChanged)
    Q_PROPERTY(qreal innerRadius READ innerRadius WRITE setInnerRadius NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit CookieShape(QQuickItem* parent = nullptr);

    /// The outline in a box of `size`, with its bounding box filling the box.
    [[nodiscard]] static QPainterPath outline(int points, qreal innerRadius, QSizeF size);

    [[nodiscard]] int points() const noexcept { return points_; }
    void setPoints(int points);
    [[nodiscard]] qreal innerRadius() const noexcept { return innerRadius_; }
    void setInnerRadius(qreal innerRadius);
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();
    void colorChanged();

private:
    int points_ = 9;
    qreal innerRadius_ = 0.8;
    QColor color_;
};

}  // namespace cartavo::presentation
