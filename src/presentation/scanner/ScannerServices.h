#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>
#include <memory>

#include "domain/camera/Camera.h"
#include "presentation/scanner/ScannerUseCases.h"
#include "presentation/scanner/ScannerViewModel.h"

class QJSEngine;
class QQmlEngine;

namespace cartavo::presentation {

/// What the scanner's QML reaches of the rest of the app, one set per QML engine: the scanner's
/// view model, how a camera is opened for a viewfinder, and how a library photo is bounded in
/// size. The composition root installs it on its engine; tests install theirs. Without a view
/// model the Scan destination shows its placeholder; without a camera opener the scanner says
/// there is no camera; without a normaliser a library photo passes as it is.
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
        std::function<PhotoBytes(const PhotoBytes&)> normalizeLibraryPhoto;
    };

    /// Gives `engine` these services, replacing any installed before.
    static void install(QQmlEngine& engine, Parts parts);
    /// The services of `engine`; an empty set when none were installed or there is no engine.
    [[nodiscard]] static ScannerServices& of(QQmlEngine* engine);
    /// For QML: the engine's instance.
    static ScannerServices* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] ScannerViewModel* viewModel() const noexcept { return parts_.viewModel; }
    [[nodiscard]] bool hasCamera() const noexcept { return bool(parts_.openCamera); }
    [[nodiscard]] const Parts& parts() const noexcept { return parts_; }

private:
    ScannerServices(Parts parts, QObject* parent);

    Parts parts_;
};

}  // namespace cartavo::presentation
