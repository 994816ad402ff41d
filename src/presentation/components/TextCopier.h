#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace cartavo::presentation {

/// Puts a text on the clipboard, replacing what it held: `TextCopier { id: copier }` ...
/// `copier.copy(text)`. On the desktop, sharing a text (TextSharer) is copying it too. GUI
/// thread.
class TextCopier : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TextCopier(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void copy(const QString& text) const;
};

}  // namespace cartavo::presentation
