#include "presentation/components/SparklineItem.h"

#include <QPainter>
#include <QPainterPath>

#include "presentation/components/SparklinePoints.h"

namespace cartavo::presentation {
namespace {

std::vector<int64_t> wholeNumbers(const QVariantList& list) {
    std::vector<int64_t> out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const QVariant& value : list) out.push_back(value.toLongLong());
    return out;
}

QVariantList variants(const std::vector<int64_t>& numbers) {
    QVariantList out;
    for (int64_t n : numbers) out.append(QVariant::fromValue<qint64>(n));
    return out;
}

}  // namespace

SparklineItem::SparklineItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

QVariantList SparklineItem::values() const {
    return variants(values_);
}

void SparklineItem::setValues(const QVariantList& values) {
    std::vector<int64_t> next = wholeNumbers(values);
    if (next == values_) return;
    values_ = std::move(next);
    Q_EMIT valuesChanged();
    update();
}

QVariant SparklineItem::times() const {
    return times_ ? QVariant(variants(*times_)) : QVariant::fromValue(nullptr);
}

void SparklineItem::setTimes(const QVariant& times) {
    std::optional<std::vector<int64_t>> next;
    if (times.isValid() && !times.isNull()) next = wholeNumbers(times.toList());
    if (next == times_) return;
    times_ = std::move(next);
    Q_EMIT timesChanged();
    update();
}

void SparklineItem::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    Q_EMIT colorChanged();
    update();
}

void SparklineItem::paint(QPainter* painter) {
    const std::vector<SparkPoint> points = sparklinePoints(
        values_, times_, static_cast<float>(width()), static_cast<float>(height()), INSET);
    if (points.empty()) return;
    QPainterPath path(QPointF(points.front().x, points.front().y));
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color_, STROKE_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color_);
    painter->drawEllipse(QPointF(points.back().x, points.back().y), INSET, INSET);
}

}  // namespace cartavo::presentation
