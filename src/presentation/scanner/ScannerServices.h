#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "domain/camera/Camera.h"
#include "presentation/scanner/ScannerUseCases.h"
#include "presentation/scanner/ScannerViewModel.h"

class QJSEngine;
class QQmlEngine;

namespace cartavo::presentation {

/// What the scanner's QML reaches of the rest of the app, one set per QML engine: the scanner's
/// view model, how a camera is opened for a viewfinder, and how a library photo is bounded in
/// size. The composition root installs it on its engine without a view model (each window's
/// view-model owner makes its own); tests install theirs. A screen with neither shows the Scan
/// destination's placeholder; without a camera opener, or when the device has no camera, the
/// scanner says there is none; without a normaliser a library photo passes as it is.
///
/// Threads: installed and read on the GUI thread. The view model belongs to the caller and must
/// outlive the engine; `openCamera` is called on the GUI thread, `normalizeLibraryPhoto` on a
/// worker (it blocks).
class ScannerServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The engine's scanner view model, or null.
    Q_PROPERTY(cartavo::presentation::ScannerViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT)

public:
    struct Parts {
        ScannerViewModel* viewModel = nullptr;
        /// A new camera for each appearance of a viewfinder; none when none can be found.
        std::function<std::shared_ptr<domain::Camera>()> openCamera;
        /// Whether the device has a camera, asked once, when a screen first wants to know; with
        /// an opener and without this, it has one.
        std::function<bool()> cameraPresent;
        std::function<PhotoBytes(const PhotoBytes&)> normalizeLibraryPhoto;
    };

    /// Gives `engine` these services, replacing any installed before.
    static void install(QQmlEngine& engine, Parts parts);
    /// The services of `engine`; an empty set when none were installed or there is no engine.
    [[nodiscard]] static ScannerServices& of(QQmlEngine* engine);
    /// For QML: the engine's instance.
    static ScannerServices* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] ScannerViewModel* viewModel() const noexcept { return parts_.viewModel; }
    /// An opener is installed and the device has a camera (asked the first time only).
    [[nodiscard]] bool hasCamera() const;
    [[nodiscard]] const Parts& parts() const noexcept { return parts_; }

private:
    ScannerServices(Parts parts, QObject* parent);

    Parts parts_;
    mutable std::optional<bool> cameraPresent_;
};

}  // namespace cartavo::presentation
