// The camera module's entry: Qt Multimedia's video inputs and controls behind QtCameraBackend.
#include <QCameraDevice>
#include <QMediaDevices>
#include <type_traits>

#include "platform/camera/QtCameraBackend.h"
#include "platform/camera/qtcamera/QtCameraControls.h"

namespace cartavo::platform {
namespace {

CameraPosition positionOf(QCameraDevice::Position position) {
    switch (position) {
        case QCameraDevice::BackFace: return CameraPosition::Back;
        case QCameraDevice::FrontFace: return CameraPosition::Front;
        case QCameraDevice::UnspecifiedPosition: break;
    }
    return CameraPosition::Unspecified;
}

class QtMultimediaBackend final : public QtCameraBackend {
public:
    std::vector<VideoInput> videoInputs() const override {
        const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
        std::vector<VideoInput> inputs;
        inputs.reserve(std::size_t(devices.size()));
        for (const QCameraDevice& device : devices) {
            inputs.push_back({device.id().toStdString(), device.description().toStdString(),
                              positionOf(device.position()), device.isDefault()});
        }
        return inputs;
    }

    std::unique_ptr<CameraControls> controlsFor(const VideoInput& input) const override {
        return std::make_unique<QtCameraControls>(input);
    }
};

}  // namespace
}  // namespace cartavo::platform

extern "C" __attribute__((visibility("default"))) cartavo::platform::QtCameraBackend*
cartavo_qtcamera_backend() {
    static cartavo::platform::QtMultimediaBackend backend;
    return &backend;
}
static_assert(
    std::is_same_v<decltype(cartavo_qtcamera_backend), cartavo::platform::QtCameraBackendFactory>);
