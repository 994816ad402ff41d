#include "presentation/about/AboutInfo.h"

#include "i18n/Strings.h"

namespace cartavo::presentation {

AboutInfo::AboutInfo(QObject* parent) : QObject(parent), version_(rememberAppVersion()) {}

QString AboutInfo::versionLabel(const QString& /*language*/) const {
    return QString::fromStdString(
        version_.label(i18n::Strings::instance().current().screens().unknownVersion()));
}

QString AboutInfo::openLinkText(const QString& /*language*/) const {
    return QString::fromStdString(
        i18n::Strings::instance().current().screens().openLink(domain().toStdString()));
}

}  // namespace cartavo::presentation
