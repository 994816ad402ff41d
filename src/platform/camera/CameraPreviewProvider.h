#pragma once

#include <QQuickImageProvider>

namespace cartavo::platform {

/// The image provider "camera": the newest preview frame of a Qt camera, at the address its
/// session gives (CameraPreviews). A feed that has gone, or has no frame yet, gives an empty
/// picture. Called by the QML engine on its image threads.
class CameraPreviewProvider final : public QQuickImageProvider {
public:
    CameraPreviewProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace cartavo::platform
