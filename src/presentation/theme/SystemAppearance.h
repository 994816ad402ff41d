#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>
#include <optional>

#include "domain/model/ThemeMode.h"

namespace cartavo::presentation {

/// The appearance of the app against the desktop's: whether the desktop prefers dark (the
/// freedesktop portal's "org.freedesktop.appearance" "color-scheme" setting, followed while the
/// app runs), the saved ThemeMode, and from both whether the app draws dark. It also applies the
/// result to what Qt draws itself (the application palette: platform dialogs and menus).
///
/// Made by the composition root on the GUI thread, and used there. Without a session bus or a
/// portal the desktop counts as light. An override fixes the desktop's answer for tests and
/// screenshots, and then the portal is not asked. The first question to the portal waits at most
/// PORTAL_TIMEOUT_MS; later changes arrive as signals.
class SystemAppearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(bool systemDark READ systemDark NOTIFY systemDarkChanged)
    Q_PROPERTY(int themeMode READ themeModeValue WRITE setThemeModeValue NOTIFY themeModeChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    static constexpr int PORTAL_TIMEOUT_MS = 250;

    /// `systemDarkOverride` set: the desktop's answer, fixed; none: ask the portal.
    explicit SystemAppearance(std::optional<bool> systemDarkOverride, QObject* parent = nullptr);

    [[nodiscard]] bool systemDark() const noexcept { return systemDark_; }
    [[nodiscard]] domain::ThemeMode themeMode() const noexcept { return mode_; }
    void setThemeMode(domain::ThemeMode mode);
    /// SYSTEM follows the desktop, LIGHT and DARK ignore it.
    [[nodiscard]] bool dark() const noexcept { return domain::isDark(mode_, systemDark_); }

    /// The portal's colour-scheme value (possibly wrapped in D-Bus variants) read as "prefers
    /// dark": 1 is dark, 0 (no preference) and 2 light; none for anything else.
    [[nodiscard]] static std::optional<bool> darkFromPortalValue(const QVariant& value);

Q_SIGNALS:
    void systemDarkChanged();
    void themeModeChanged();
    void darkChanged();

private Q_SLOTS:
    void onPortalSettingChanged(const QString& group, const QString& key,
                                const QDBusVariant& value);

private:
    [[nodiscard]] int themeModeValue() const noexcept { return static_cast<int>(mode_); }
    void setThemeModeValue(int mode);
    void listenToPortal();
    void setSystemDark(bool dark);
    void applyPalette() const;

    domain::ThemeMode mode_ = domain::ThemeMode::SYSTEM;
    bool systemDark_ = false;
};

}  // namespace cartavo::presentation
