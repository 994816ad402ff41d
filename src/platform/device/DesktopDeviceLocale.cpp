#include "platform/device/DesktopDeviceLocale.h"

#include <QLocale>
#include <QStringList>

namespace cartavo::platform {
namespace {

std::optional<std::string> unlessBlank(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    return text.toStdString();
}

}  // namespace

std::optional<std::string> DesktopDeviceLocale::deviceLanguageCode() const {
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty()) return std::nullopt;
    return unlessBlank(languages.front());
}

std::optional<std::string> DesktopDeviceLocale::deviceCountryCode() const {
    const QLocale::Territory territory = QLocale::system().territory();
    if (territory == QLocale::AnyTerritory) return std::nullopt;
    return unlessBlank(QLocale::territoryToCode(territory));
}

}  // namespace cartavo::platform
