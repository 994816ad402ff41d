#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>

namespace cartavo::presentation {

/// The drawing of a sparkline (Sparkline.qml gives it its accessible description): a 2 px line
/// through `values` (whole numbers, cents) in `color`, with round caps and joins and a dot of
/// 3 px radius on the last value, inset 3 px from every edge. `times` (whole numbers, one per
/// value, or null) places the values horizontally. Fewer than two values draw nothing. It has
/// no size of its own. GUI thread.
class SparklineItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QVariant times READ times WRITE setTimes NOTIFY timesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    static constexpr float STROKE_WIDTH = 2.0f;
    static constexpr float INSET = 1.5f * STROKE_WIDTH;

    explicit SparklineItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QVariantList values() const;
    void setValues(const QVariantList& values);
    [[nodiscard]] QVariant times() const;
    void setTimes(const QVariant& times);
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void valuesChanged();
    void timesChanged();
    void colorChanged();

private:
    std::vector<int64_t> values_;
    std::optional<std::vector<int64_t>> times_;
    QColor color_;
};

}  // namespace cartavo::presentation
