#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>

namespace cartavo::presentation {

/// For QML: the Image source of a picture address through the app's image loader,
/// `Image { source: ImageSources.of(address); cache: false }` (the loader keeps its own memory).
/// An address that may not load (not https, not a local file) gives an empty source. GUI thread.
class ImageSources : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ImageSources(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE [[nodiscard]] QUrl of(const QString& address) const;
};

}  // namespace cartavo::presentation
