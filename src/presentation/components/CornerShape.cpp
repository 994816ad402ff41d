#include "presentation/components/CornerShape.h"

#include <QPainter>
#include <algorithm>

namespace cartavo::presentation {

CornerShape::CornerShape(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

QPainterPath CornerShape::outline(QRectF rect, qreal topLeft, qreal topRight, qreal bottomRight,
                                  qreal bottomLeft) {
    const qreal most = std::min(rect.width(), rect.height()) / 2;
    const auto fit = [most](qreal r) {
        return std::clamp(r, 0.0, std::max(most, 0.0));
    };
    topLeft = fit(topLeft);
    topRight = fit(topRight);
    bottomRight = fit(bottomRight);
    bottomLeft = fit(bottomLeft);

    QPainterPath path;
    path.moveTo(rect.left() + topLeft, rect.top());
    path.lineTo(rect.right() - topRight, rect.top());
    path.arcTo(rect.right() - 2 * topRight, rect.top(), 2 * topRight, 2 * topRight, 90, -90);
    path.lineTo(rect.right(), rect.bottom() - bottomRight);
    path.arcTo(rect.right() - 2 * bottomRight, rect.bottom() - 2 * bottomRight, 2 * bottomRight,
               2 * bottomRight, 0, -90);
    path.lineTo(rect.left() + bottomLeft, rect.bottom());
    path.arcTo(rect.left(), rect.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft, 270,
               -90);
    path.lineTo(rect.left(), rect.top() + topLeft);
    path.arcTo(rect.left(), rect.top(), 2 * topLeft, 2 * topLeft, 180, -90);
    path.closeSubpath();
    return path;
}

void CornerShape::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    Q_EMIT shapeChanged();
    update();
}

void CornerShape::setBorderColor(const QColor& color) {
    if (borderColor_ == color) return;
    borderColor_ = color;
    Q_EMIT shapeChanged();
    update();
}

void CornerShape::change(qreal& field, qreal value) {
    if (qFuzzyCompare(field, value)) return;
    field = value;
    Q_EMIT shapeChanged();
    update();
}

void CornerShape::paint(QPainter* painter) {
    if (width() <= 0 || height() <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const bool outlined = borderWidth_ > 0 && borderColor_.alpha() > 0;
    // The border lies inside the item, so half its width is taken off every side.
    const qreal inset = outlined ? borderWidth_ / 2 : 0;
    const QRectF rect = QRectF(QPointF(0, 0), size()).adjusted(inset, inset, -inset, -inset);
    painter->setPen(outlined ? QPen(borderColor_, borderWidth_) : QPen(Qt::NoPen));
    painter->setBrush(color_);
    painter->drawPath(outline(rect, topLeft_ - inset, topRight_ - inset, bottomRight_ - inset,
                              bottomLeft_ - inset));
}

}  // namespace cartavo::presentation
