#include "platform/device/DesktopPlatform.h"

#include <QString>
#include <QSysInfo>

namespace cartavo::platform {

DesktopPlatform::DesktopPlatform()
    : name_((QSysInfo::productType() + u' ' + QSysInfo::productVersion()).toStdString()) {}

DesktopPlatform getPlatform() {
    return DesktopPlatform();
}

}  // namespace cartavo::platform
