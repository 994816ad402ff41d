#pragma once

#include <memory>
#include <vector>

#include "platform/camera/CameraControls.h"

namespace cartavo::platform {

/// What the camera module (libcartavo_qtcamera.so) offers: everything that needs Qt Multimedia,
/// behind types of Qt Core, Qt Gui and plain C++, so that the program does not link Qt
/// Multimedia and its start does not load it. The program reaches it through QtCameraModule.
///
/// Threads: any; needs the Qt application. The first call may block a moment while Qt
/// Multimedia loads its backend. Nothing throws.
class QtCameraBackend {
public:
    virtual ~QtCameraBackend() = default;

    /// Qt's video inputs in its order; empty without a camera (or without a backend that can
    /// list them).
    [[nodiscard]] virtual std::vector<VideoInput> videoInputs() const = 0;
    /// The controls of `input`'s device, found by its id when they open: a device Qt does not
    /// list (any more) does not open.
    [[nodiscard]] virtual std::unique_ptr<CameraControls> controlsFor(
        const VideoInput& input) const = 0;
};

/// The module's one visible symbol: its backend, made once and kept until the process ends.
using QtCameraBackendFactory = QtCameraBackend*();
inline constexpr const char* QT_CAMERA_BACKEND_FACTORY = "cartavo_qtcamera_backend";

}  // namespace cartavo::platform
