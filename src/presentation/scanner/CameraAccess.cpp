#include "presentation/scanner/CameraAccess.h"

#include <vector>

#include "i18n/Strings.h"
#include "util/text/Unicode.h"

namespace cartavo::presentation {

CameraAccess cameraAccessFor(bool cameraPresent, int status) noexcept {
    if (!cameraPresent) return CameraAccess::NoCamera;
    switch (status) {
        case 3: return CameraAccess::Granted;
        case 0: return CameraAccess::NotAskedYet;
        case 1: return CameraAccess::Restricted;
        default: return CameraAccess::Blocked;
    }
}

CameraAccessCopy cameraAccessCopy(CameraAccess access, const i18n::ScanStrings& strings,
                                  std::string_view settingsHint) {
    switch (access) {
        case CameraAccess::Granted:
        case CameraAccess::NotAskedYet:
            return {std::string(strings.cameraIntroTitle()), std::string(strings.cameraIntroBody()),
                    CameraAction::Allow};
        case CameraAccess::Denied:
        case CameraAccess::Blocked: {
            std::string body;
            for (std::string_view part :
                 {strings.cameraBlockedAsk(), settingsHint, strings.cameraBlockedThen()}) {
                if (util::isBlank(part)) continue;
                if (!body.empty()) body += ' ';
                body += part;
            }
            return {std::string(strings.cameraBlockedTitle()), body, CameraAction::OpenSettings};
        }
        case CameraAccess::Restricted:
            return {std::string(strings.cameraRestrictedTitle()),
                    std::string(strings.cameraRestrictedBody()), CameraAction::None};
        case CameraAccess::NoCamera: break;
    }
    return {std::string(strings.noCameraTitle()), std::string(strings.noCameraBody()),
            CameraAction::None};
}

const char* nameOf(CameraAccess access) noexcept {
    static constexpr const char* NAMES[] = {"Granted", "NotAskedYet", "Denied",
                                            "Blocked", "Restricted",  "NoCamera"};
    return NAMES[static_cast<int>(access)];
}

const char* nameOf(CameraAction action) noexcept {
    static constexpr const char* NAMES[] = {"Allow", "OpenSettings", "None"};
    return NAMES[static_cast<int>(action)];
}

void CameraPermission::setCameraPresent(bool present) {
    if (present == present_) return;
    present_ = present;
    Q_EMIT changed();
}

void CameraPermission::setStatus(int status) {
    if (status == status_) return;
    status_ = status;
    Q_EMIT changed();
}

QString CameraPermission::access() const {
    return QString::fromLatin1(nameOf(verdict()));
}

CameraAccessCopy CameraPermission::copy() const {
    const auto& scan = i18n::Strings::instance().current().scan();
    return cameraAccessCopy(verdict(), scan, scan.cameraSettingsHintIos());
}

QString CameraPermission::title() const {
    return QString::fromStdString(copy().title);
}
QString CameraPermission::body() const {
    return QString::fromStdString(copy().body);
}
QString CameraPermission::action() const {
    return QString::fromLatin1(nameOf(copy().action));
}

void CameraPermission::request() {
    if (status_ != 0) return;
    setStatus(3);  // the desktop lets the app use a camera it can open
}

}  // namespace cartavo::presentation
