#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <memory>

#include "domain/camera/Camera.h"

namespace cartavo::presentation {

/// The live camera picture's state for QML: while `active` (the viewfinder is on screen) it
/// holds a camera from the engine's ScannerServices, started once, and every 250 ms reads which
/// picture to show and whether the torch is lit (the system may darken it). Leaving darkens a
/// lit torch first, then stops the camera; each appearance opens a new camera.
///
///     Viewfinder { id: finder; active: page.visible
///                  onPhotoTaken: (bytes) => viewModel.onImageCaptured(bytes) }
///
/// `capture` takes one photo: `photoTaken` comes once with its bytes, empty when there was none;
/// at once, before `capture` returns, when no camera is shown. Torch requests the device cannot
/// honour change nothing. GUI thread; the camera's own work runs on the camera queue.
class Viewfinder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    /// A camera is shown and it has a torch.
    Q_PROPERTY(bool hasLight READ hasLight NOTIFY cameraChanged)
    Q_PROPERTY(bool lightOn READ lightOn NOTIFY lightOnChanged)
    /// A camera is shown.
    Q_PROPERTY(bool hasCamera READ hasCamera NOTIFY cameraChanged)
    /// The picture to show (a file or image address); empty without one.
    Q_PROPERTY(QString previewAddress READ previewAddress NOTIFY previewAddressChanged)

public:
    static constexpr int REFRESH_MS = 250;

    explicit Viewfinder(QObject* parent = nullptr);
    ~Viewfinder() override;

    [[nodiscard]] bool active() const noexcept { return active_; }
    void setActive(bool active);
    [[nodiscard]] bool hasLight() const noexcept { return camera_ && hasTorch_; }
    [[nodiscard]] bool lightOn() const noexcept { return light_; }
    [[nodiscard]] bool hasCamera() const noexcept { return camera_ != nullptr; }
    [[nodiscard]] const QString& previewAddress() const noexcept { return preview_; }

    Q_INVOKABLE void capture();
    Q_INVOKABLE void setLight(bool on);

    /// Where cameras come from; by default the engine's ScannerServices, taken when the QML
    /// object is complete.
    void setCameraOpener(std::function<std::shared_ptr<domain::Camera>()> open) {
        open_ = std::move(open);
    }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void activeChanged();
    void cameraChanged();
    void lightOnChanged();
    void previewAddressChanged();
    void photoTaken(const QByteArray& bytes);

private:
    void show();
    void leave();
    void refresh();
    void apply(const domain::Camera* from, const domain::Camera::Reading& reading);
    void apply(const domain::Camera* from, bool lit);
    void setLightState(bool on);
    void setHasTorch(bool hasTorch);

    std::function<std::shared_ptr<domain::Camera>()> open_;
    std::shared_ptr<domain::Camera> camera_;
    bool active_ = false;
    bool complete_ = false;
    bool light_ = false;
    bool hasTorch_ = false;  // as the camera's last reading said
    QString preview_;
    QTimer refreshTimer_;
};

}  // namespace cartavo::presentation
