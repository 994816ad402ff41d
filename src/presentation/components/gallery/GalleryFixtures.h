#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "presentation/components/SuggestionSource.h"

namespace cartavo::presentation {

/// Sample data for the component gallery (a page for developers and screenshots, not part of
/// the app's screens): a suggestion source over a dozen well-known games, and a sample photo
/// drawn into the app's private temporary folder. GUI thread.
class GalleryFixtures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cartavo::presentation::SuggestionSource* suggestions READ suggestions CONSTANT)
    /// The file URL of the sample photo; empty when it could not be written.
    Q_PROPERTY(QString samplePhoto READ samplePhoto CONSTANT)
    /// The update banner's words for a sample version, in the language active when read.
    Q_PROPERTY(QString updateText READ updateText CONSTANT)

public:
    explicit GalleryFixtures(QObject* parent = nullptr);

    [[nodiscard]] SuggestionSource* suggestions() const noexcept { return suggestions_; }
    [[nodiscard]] const QString& samplePhoto() const noexcept { return samplePhoto_; }
    [[nodiscard]] QString updateText() const;

private:
    SuggestionSource* suggestions_;
    QString samplePhoto_;
};

}  // namespace cartavo::presentation
