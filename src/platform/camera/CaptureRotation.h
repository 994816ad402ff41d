#pragma once

#include <QImage>
#include <optional>

#include "platform/camera/CameraControls.h"

namespace cartavo::platform {

/// A photo's turn from its capture angle: the degrees, clockwise, that bring the sensor's picture
/// level with the horizon, as the viewfinder reads them when the shutter is pressed. A camera
/// turns its pictures by quarter turns only: 0, 90, 180 and 270 are the angles it supports, and
/// any other angle (or none) leaves the picture as the sensor gave it.
struct CaptureRotation {
    /// Clockwise quarter turns (0 to 3) for `angle`; none for an angle the camera cannot turn by.
    [[nodiscard]] static std::optional<int> quarterTurns(std::optional<double> angle) noexcept;
    /// The capture angle of a camera built into a screen that is held in `current` while its
    /// own orientation is `native` (Qt's primary orientation counts as native). Each step of Qt's
    /// orientations (portrait, landscape, inverted portrait, inverted landscape) turns the device
    /// a quarter counter-clockwise, which turns a back camera's picture a quarter clockwise and a
    /// front camera's a quarter counter-clockwise; the angle undoes that. A camera of no known
    /// position (a webcam on a cable) does not turn with the screen: no angle.
    [[nodiscard]] static std::optional<double> angleFor(CameraPosition position,
                                                        Qt::ScreenOrientation native,
                                                        Qt::ScreenOrientation current) noexcept;
    /// `image` turned clockwise by `quarterTurns` (0 to 3); the same image for 0.
    [[nodiscard]] static QImage turned(const QImage& image, int quarterTurns);
};

}  // namespace cartavo::platform
