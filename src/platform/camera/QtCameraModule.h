#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/camera/CameraControls.h"
#include "platform/camera/QtCameraBackend.h"

namespace cartavo::platform {

/// The real camera, from the camera module (QtCameraBackend): loaded the first time a camera is
/// looked for, once per process, so that Qt Multimedia and what it needs cost nothing at start.
/// A module that cannot be loaded means no camera: no inputs, no controls, and one line in the
/// log that says why.
///
/// Threads: any; the first call loads the module while the others wait for it. Needs the Qt
/// application. Nothing throws.
class QtCameraModule {
public:
    static constexpr std::string_view NAME = "cartavo_qtcamera";

    /// The module's video inputs; empty when it cannot be loaded.
    [[nodiscard]] static std::vector<VideoInput> videoInputs();
    /// The controls of `input`; null when the module cannot be loaded.
    [[nodiscard]] static std::unique_ptr<CameraControls> controlsFor(const VideoInput& input);

    /// Loads module `name` and makes its backend, anew on each call: null when either fails,
    /// with the reason in the log. The calls above use NAME's, loaded once.
    [[nodiscard]] static QtCameraBackend* load(std::string_view name);
};

}  // namespace cartavo::platform
