#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "domain/camera/Camera.h"
#include "presentation/scanner/ScannerUseCases.h"

namespace cartavo::presentation {

/// What the scanner's QML reaches of the rest of the app, provided to an engine's
/// ScreenRegistry: how a camera is opened for a viewfinder, and how a library photo is bounded
/// in size. Without a camera opener, or when the device has no camera, the scanner says there is
/// none; without a normaliser a library photo passes as it is. (The scanner's view model is each
/// root window's: see ScreenRegistry.)
///
/// `openCamera` and `cameraPresent` are called on the GUI thread, `normalizeLibraryPhoto` on a
/// worker (it blocks).
struct ScannerServices {
    /// A new camera for each appearance of a viewfinder; none when none can be found.
    std::function<std::shared_ptr<domain::Camera>()> openCamera;
    /// Whether the device has a camera, asked once, when a screen first wants to know; with an
    /// opener and without this, it has one.
    std::function<bool()> cameraPresent;
    std::function<PhotoBytes(const PhotoBytes&)> normalizeLibraryPhoto;

    /// An opener is there and the device has a camera (asked the first time only).
    [[nodiscard]] bool hasCamera() const;

private:
    mutable std::optional<bool> cameraPresent_;
};

}  // namespace cartavo::presentation
