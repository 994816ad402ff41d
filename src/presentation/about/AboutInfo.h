#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "presentation/about/AppVersion.h"

namespace cartavo::presentation {

/// What the about page shows of the maker, of this build and of the game catalog's source, for
/// QML. The texts are in the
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
    /// The app's name, the same in every language.
    Q_PROPERTY(QString appName READ appName CONSTANT)
    /// Where the game catalog's release lists come from, and the licence they and the catalog
    /// are shared under (its name and its deed), always https.
    Q_PROPERTY(QString catalogProject READ catalogProject CONSTANT)
    Q_PROPERTY(QString catalogProjectSite READ catalogProjectSite CONSTANT)
    Q_PROPERTY(QString catalogLicenceName READ catalogLicenceName CONSTANT)
    Q_PROPERTY(QString catalogLicenceSite READ catalogLicenceSite CONSTANT)

public:
    explicit AboutInfo(QObject* parent = nullptr);

    [[nodiscard]] QString maker() const { return QStringLiteral("Halvex"); }
    [[nodiscard]] QString domain() const { return QStringLiteral("halvex.com"); }
    [[nodiscard]] QString site() const { return QStringLiteral("https://halvex.com/"); }
    [[nodiscard]] QString appName() const { return QStringLiteral("Cartavo"); }
    [[nodiscard]] QString catalogProject() const { return QStringLiteral("libretro-database"); }
    [[nodiscard]] QString catalogProjectSite() const {
        return QStringLiteral("https://github.com/libretro/libretro-database");
    }
    [[nodiscard]] QString catalogLicenceName() const { return QStringLiteral("CC BY-SA 4.0"); }
    [[nodiscard]] QString catalogLicenceSite() const {
        return QStringLiteral("https://creativecommons.org/licenses/by-sa/4.0/");
    }

    Q_INVOKABLE QString versionLabel(const QString& language) const;
    Q_INVOKABLE QString openLinkText(const QString& language) const;

private:
    AppVersion version_;
};

}  // namespace cartavo::presentation
