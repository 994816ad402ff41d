#include "platform/camera/CameraPreviewProvider.h"

#include "platform/camera/CameraPreviews.h"

namespace cartavo::platform {

QImage CameraPreviewProvider::requestImage(const QString& id, QSize* size,
                                           const QSize& requestedSize) {
    QImage image = CameraPreviews::imageFor(id);
    if (!image.isNull() && requestedSize.isValid()) {
        image =
            image.scaled(requestedSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    if (size != nullptr) *size = image.size();
    return image;
}

}  // namespace cartavo::platform
