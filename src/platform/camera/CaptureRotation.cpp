#include "platform/camera/CaptureRotation.h"

#include <QTransform>

namespace cartavo::platform {

std::optional<int> CaptureRotation::quarterTurns(std::optional<double> angle) noexcept {
    if (!angle) return std::nullopt;
    for (int turns = 0; turns < 4; ++turns) {
        if (*angle == 90.0 * turns) return turns;
    }
    return std::nullopt;
}

namespace {

// The quarter of an orientation, counted counter-clockwise from portrait.
int quarterOf(Qt::ScreenOrientation orientation) noexcept {
    switch (orientation) {
        case Qt::LandscapeOrientation: return 1;
        case Qt::InvertedPortraitOrientation: return 2;
        case Qt::InvertedLandscapeOrientation: return 3;
        case Qt::PortraitOrientation:
        case Qt::PrimaryOrientation: break;
    }
    return 0;
}

}  // namespace

std::optional<double> CaptureRotation::angleFor(CameraPosition position,
                                                Qt::ScreenOrientation native,
                                                Qt::ScreenOrientation current) noexcept {
    if (position == CameraPosition::Unspecified) return std::nullopt;
    if (current == Qt::PrimaryOrientation) current = native;
    const int steps = (quarterOf(current) - quarterOf(native) + 4) % 4;
    const int clockwise = position == CameraPosition::Back ? (4 - steps) % 4 : steps;
    return 90.0 * clockwise;
}

QImage CaptureRotation::turned(const QImage& image, int quarterTurns) {
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0) return image;
    return image.transformed(QTransform().rotate(90.0 * turns));
}

}  // namespace cartavo::platform
