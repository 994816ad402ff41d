#include "presentation/components/CookieShape.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace cartavo::presentation {

CookieShape::CookieShape(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

QPainterPath CookieShape::outline(int points, qreal innerRadius, QSizeF size) {
    // A radius that swings smoothly between 1 at the bumps and innerRadius in the valleys, one
    // bump pointing up; sampled finely enough to look round at any size.
    const int bumps = std::max(points, 3);
    const qreal middle = (1.0 + innerRadius) / 2.0;
    const qreal swing = (1.0 - innerRadius) / 2.0;
    constexpr int STEPS = 720;
    QPolygonF polygon;
    polygon.reserve(STEPS);
    for (int i = 0; i < STEPS; ++i) {
        const qreal angle = 2.0 * std::numbers::pi * i / STEPS;
        const qreal radius = middle + swing * std::cos(bumps * angle);
        polygon << QPointF(radius * std::sin(angle), -radius * std::cos(angle));
    }
    const QRectF bounds = polygon.boundingRect();
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    QTransform fit;
    fit.scale(size.width() / bounds.width(), size.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    return fit.map(path);
}

void CookieShape::setPoints(int points) {
    if (points_ == points) return;
    points_ = points;
    Q_EMIT shapeChanged();
    update();
}

void CookieShape::setInnerRadius(qreal innerRadius) {
    if (qFuzzyCompare(innerRadius_, innerRadius)) return;
    innerRadius_ = std::clamp(innerRadius, 0.1, 1.0);
    Q_EMIT shapeChanged();
    update();
}

void CookieShape::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    Q_EMIT colorChanged();
    update();
}

void CookieShape::paint(QPainter* painter) {
    if (width() <= 0 || height() <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color_);
    painter->drawPath(outline(points_, innerRadius_, size()));
}

}  // namespace cartavo::presentation
