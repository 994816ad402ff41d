#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/camera/CameraControls.h"

namespace cartavo::platform {

/// Which of Qt's video inputs the scanner uses: the first back camera, else the system's default
/// video input (the one Qt marks as default, else the first it lists), else none.
struct CameraDiscovery {
    /// The index of the chosen input among `inputs`; none for an empty list.
    [[nodiscard]] static std::optional<std::size_t> choose(std::span<const VideoInput> inputs);
    /// The chosen one of the camera module's video inputs (QtCameraModule); none without a
    /// camera, without a backend that can list them, or without the module. Needs the Qt
    /// application; may block a moment the first time, while the module and Qt Multimedia's
    /// backend load; any thread.
    [[nodiscard]] static std::optional<VideoInput> find();
};

}  // namespace cartavo::platform
