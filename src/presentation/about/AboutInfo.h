#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "presentation/about/AppVersion.h"

namespace cartavo::presentation {

/// What the about page shows of the maker and of this build, for QML. The texts are in the
/// active language; QML passes Texts.language so that the bindings follow a change of it. GUI
/// thread.
class AboutInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The maker's name and the bare host of its web site.
    Q_PROPERTY(QString maker READ maker CONSTANT)
    Q_PROPERTY(QString domain READ domain CONSTANT)
    /// The maker's home page, always https.
    Q_PROPERTY(QString site READ site CONSTANT)

public:
    explicit AboutInfo(QObject* parent = nullptr);

    [[nodiscard]] QString maker() const { return QStringLiteral("Halvex"); }
    [[nodiscard]] QString domain() const { return QStringLiteral("halvex.com"); }
    [[nodiscard]] QString site() const { return QStringLiteral("https://halvex.com/"); }

    Q_INVOKABLE QString versionLabel(const QString& language) const;
    Q_INVOKABLE QString openLinkText(const QString& language) const;

private:
    AppVersion version_;
};

}  // namespace cartavo::presentation
