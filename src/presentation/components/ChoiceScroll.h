#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace cartavo::presentation {

/// For QML: where a row of connected choices scrolls to keep its selected button in view
/// (connectedScrollTarget), in whole pixels. GUI thread.
class ChoiceScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// Kept clear between the selected button and the row's edges.
    static constexpr int MARGIN = 24;

    explicit ChoiceScroll(QObject* parent = nullptr) : QObject(parent) {}

    /// The scroll position for a selected button at `left` ... `right` of the row's content,
    /// with the row at `scroll`, showing `visibleWidth` and scrolling up to `maxScroll`.
    Q_INVOKABLE [[nodiscard]] int target(qreal left, qreal right, qreal scroll, qreal visibleWidth,
                                         qreal maxScroll) const;
};

}  // namespace cartavo::presentation
