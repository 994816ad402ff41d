#include "presentation/theme/SystemAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

#include "presentation/theme/ColorScheme.h"

namespace cartavo::presentation {
namespace {

const QString PORTAL_SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PORTAL_PATH = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PORTAL_SETTINGS = QStringLiteral("org.freedesktop.portal.Settings");
const QString APPEARANCE_GROUP = QStringLiteral("org.freedesktop.appearance");
const QString COLOR_SCHEME_KEY = QStringLiteral("color-scheme");

QPalette paletteOf(const ColorScheme& c) {
    QPalette palette;
    palette.setColor(QPalette::Window, c.surface);
    palette.setColor(QPalette::WindowText, c.onSurface);
    palette.setColor(QPalette::Base, c.surfaceContainerLowest);
    palette.setColor(QPalette::AlternateBase, c.surfaceContainerLow);
    palette.setColor(QPalette::Text, c.onSurface);
    palette.setColor(QPalette::PlaceholderText, c.onSurfaceVariant);
    palette.setColor(QPalette::Button, c.surfaceContainerHigh);
    palette.setColor(QPalette::ButtonText, c.onSurface);
    palette.setColor(QPalette::Highlight, c.primary);
    palette.setColor(QPalette::HighlightedText, c.onPrimary);
    palette.setColor(QPalette::ToolTipBase, c.inverseSurface);
    palette.setColor(QPalette::ToolTipText, c.inverseOnSurface);
    palette.setColor(QPalette::Link, c.primary);
    palette.setColor(QPalette::Mid, c.outlineVariant);
    palette.setColor(QPalette::Shadow, c.scrim);
    return palette;
}

}  // namespace

SystemAppearance::SystemAppearance(std::optional<bool> systemDarkOverride, QObject* parent)
    : QObject(parent) {
    if (systemDarkOverride) {
        systemDark_ = *systemDarkOverride;
    } else {
        listenToPortal();
    }
    applyPalette();
}

void SystemAppearance::setThemeMode(domain::ThemeMode mode) {
    if (mode_ == mode) return;
    const bool wasDark = dark();
    mode_ = mode;
    Q_EMIT themeModeChanged();
    if (dark() != wasDark) {
        applyPalette();
        Q_EMIT darkChanged();
    }
}

void SystemAppearance::setThemeModeValue(int mode) {
    if (mode < 0 || mode > static_cast<int>(domain::ThemeMode::DARK)) return;
    setThemeMode(static_cast<domain::ThemeMode>(mode));
}

std::optional<bool> SystemAppearance::darkFromPortalValue(const QVariant& value) {
    QVariant inner = value;
    // Read answers the value inside one or two variants, depending on the portal's version.
    while (inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>()) {
        inner = inner.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    if (!ok || scheme > 2) return std::nullopt;
    return scheme == 1;
}

void SystemAppearance::listenToPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage read =
        QDBusMessage::createMethodCall(PORTAL_SERVICE, PORTAL_PATH, PORTAL_SETTINGS, "Read");
    read << APPEARANCE_GROUP << COLOR_SCHEME_KEY;
    const QDBusMessage reply = bus.call(read, QDBus::Block, PORTAL_TIMEOUT_MS);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        if (const auto dark = darkFromPortalValue(reply.arguments().front())) systemDark_ = *dark;
    }
    bus.connect(PORTAL_SERVICE, PORTAL_PATH, PORTAL_SETTINGS, "SettingChanged", this,
                SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
}

void SystemAppearance::onPortalSettingChanged(const QString& group, const QString& key,
                                              const QDBusVariant& value) {
    if (group != APPEARANCE_GROUP || key != COLOR_SCHEME_KEY) return;
    if (const auto dark = darkFromPortalValue(value.variant())) setSystemDark(*dark);
}

void SystemAppearance::setSystemDark(bool dark) {
    if (systemDark_ == dark) return;
    const bool wasDark = this->dark();
    systemDark_ = dark;
    Q_EMIT systemDarkChanged();
    if (this->dark() != wasDark) {
        applyPalette();
        Q_EMIT darkChanged();
    }
}

void SystemAppearance::applyPalette() const {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
    QGuiApplication::setPalette(paletteOf(dark() ? darkColorScheme() : lightColorScheme()));
}

}  // namespace cartavo::presentation
