#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "i18n/scan/ScanStrings.h"

namespace cartavo::presentation {

/// Whether the scanner may use the camera, in declaration order.
enum class CameraAccess : uint8_t { Granted, NotAskedYet, Denied, Blocked, Restricted, NoCamera };

/// The main button the camera-access view offers.
enum class CameraAction : uint8_t { Allow, OpenSettings, None };

/// What the camera-access view says for a verdict.
struct CameraAccessCopy {
    std::string title;
    std::string body;
    CameraAction action = CameraAction::None;

    bool operator==(const CameraAccessCopy&) const = default;
};

/// The platform's authorization status (0 not asked yet, 1 restricted, 2 denied, 3 allowed, any
/// other value unknown) as a verdict; without a camera always NoCamera.
[[nodiscard]] CameraAccess cameraAccessFor(bool cameraPresent, int status) noexcept;

/// The title, body and main button for a verdict. A refused or unknown permission cannot be
/// asked for again, so Denied leads to the settings like Blocked; the Blocked body joins the ask,
/// the settings hint and the "come back" line, leaving out blank ones.
[[nodiscard]] CameraAccessCopy cameraAccessCopy(CameraAccess access,
                                                const i18n::ScanStrings& strings,
                                                std::string_view settingsHint);

[[nodiscard]] const char* nameOf(CameraAccess access) noexcept;
[[nodiscard]] const char* nameOf(CameraAction action) noexcept;

/// For QML: the camera permission as the scanner screen sees it. The desktop has no prompt: a
/// camera the app can open is allowed (status 3), and `status` may be set to play another
/// platform answer. Texts follow the active language when `status` or the language changes
/// (`retranslate`). GUI thread.
class CameraPermission : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cameraPresent READ cameraPresent WRITE setCameraPresent NOTIFY changed)
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY changed)
    /// "Granted", "NotAskedYet", "Denied", "Blocked", "Restricted" or "NoCamera".
    Q_PROPERTY(QString access READ access NOTIFY changed)
    Q_PROPERTY(bool granted READ granted NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    /// "Allow", "OpenSettings" or "None".
    Q_PROPERTY(QString action READ action NOTIFY changed)

public:
    explicit CameraPermission(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] bool cameraPresent() const noexcept { return present_; }
    void setCameraPresent(bool present);
    [[nodiscard]] int status() const noexcept { return status_; }
    void setStatus(int status);
    [[nodiscard]] QString access() const;
    [[nodiscard]] bool granted() const noexcept { return verdict() == CameraAccess::Granted; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] QString action() const;

    /// Asks the platform, only while it has not been asked yet; the desktop answers at once.
    Q_INVOKABLE void request();
    /// Reads the texts again in the active language.
    Q_INVOKABLE void retranslate() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] CameraAccess verdict() const noexcept {
        return cameraAccessFor(present_, status_);
    }
    [[nodiscard]] CameraAccessCopy copy() const;

    bool present_ = false;
    int status_ = 3;
};

}  // namespace cartavo::presentation
