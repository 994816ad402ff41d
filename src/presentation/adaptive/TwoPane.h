#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <vector>

namespace cartavo::presentation {

/// Lays out two panes over its whole size: `first`, and `second` (the price pane) at the width
/// of secondPaneWidth on the right, or where a hinge divides the window, on either side of the
/// hinge (paneSplit), with nothing on it. Without a visible `second` the first pane takes
/// everything. The folds are in window pixels: the item follows its own position in the window
/// (`windowLeft`) as the frame around it moves. GUI thread.
class TwoPane : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* first READ first WRITE setFirst NOTIFY layoutChanged)
    Q_PROPERTY(QQuickItem* second READ second WRITE setSecond NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList folds READ folds WRITE setFolds NOTIFY layoutChanged)
    Q_PROPERTY(qreal windowLeft READ windowLeft NOTIFY layoutChanged)
    Q_PROPERTY(qreal firstWidth READ firstWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal secondStart READ secondStart NOTIFY layoutChanged)

public:
    explicit TwoPane(QQuickItem* parent = nullptr);

    [[nodiscard]] QQuickItem* first() const { return first_; }
    void setFirst(QQuickItem* item);
    [[nodiscard]] QQuickItem* second() const { return second_; }
    void setSecond(QQuickItem* item);
    [[nodiscard]] QVariantList folds() const { return folds_; }
    void setFolds(const QVariantList& folds);
    [[nodiscard]] qreal windowLeft() const noexcept { return windowLeft_; }
    [[nodiscard]] qreal firstWidth() const noexcept { return firstWidth_; }
    [[nodiscard]] qreal secondStart() const noexcept { return secondStart_; }

Q_SIGNALS:
    void layoutChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void watchAncestors();
    void watchPane(QQuickItem* item);

    QPointer<QQuickItem> first_;
    QPointer<QQuickItem> second_;
    QVariantList folds_;
    qreal windowLeft_ = 0;
    qreal firstWidth_ = 0;
    qreal secondStart_ = 0;
    std::vector<QMetaObject::Connection> ancestors_;
};

}  // namespace cartavo::presentation
