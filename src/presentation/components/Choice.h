#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace cartavo::presentation {

/// One of several options a screen offers (a chip, a menu entry): what the view model knows it
/// by, and what the user reads.
class Choice {
    Q_GADGET
    QML_VALUE_TYPE(choice)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString key;
    QString label;

    bool operator==(const Choice&) const = default;
};

}  // namespace cartavo::presentation
