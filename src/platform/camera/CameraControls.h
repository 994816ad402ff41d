#pragma once

#include <QCamera>
#include <QImage>
#include <QImageCapture>
#include <QString>
#include <QVideoFrame>
#include <optional>
#include <string>

namespace cartavo::platform {

/// What a Qt Multimedia camera reports, as its signals say it: the receiver of CameraControls.
///
/// Threads: called on the thread the Qt objects live on, one call at a time; a receiver must not
/// call back into the controls from here (their calls wait for that thread).
class CameraEvents {
public:
    virtual ~CameraEvents() = default;

    /// QCamera::activeChanged.
    virtual void cameraActive(bool active) = 0;
    /// QCamera::errorOccurred.
    virtual void cameraFailed(QCamera::Error error, const QString& text) = 0;
    /// QImageCapture::readyForCaptureChanged.
    virtual void readyForCapture(bool ready) = 0;
    /// QImageCapture::imageCaptured: the whole picture of request `id`.
    virtual void imageCaptured(int id, const QImage& image) = 0;
    /// QImageCapture::errorOccurred; `id` is -1 when it belongs to no request.
    virtual void captureFailed(int id, QImageCapture::Error error, const QString& text) = 0;
    /// QVideoSink::videoFrameChanged: the newest preview frame.
    virtual void previewFrame(const QVideoFrame& frame) = 0;
    /// QMediaDevices::videoInputsChanged, answered for this camera's device: whether it is still
    /// (or again) among the video inputs.
    virtual void devicePresent(bool present) = 0;
};

/// The torch as a camera has it.
struct TorchState {
    /// The device has a torch that can be lit (QCamera::isTorchModeSupported(TorchOn)).
    bool supported = false;
    bool lit = false;
};

/// The Qt Multimedia objects of one camera device (QCamera, QMediaCaptureSession, QImageCapture,
/// QVideoSink), as QtCaptureSession drives them; their signals reach the CameraEvents given to
/// `listen`. A seam: QtCameraControls is the real one, tests play a camera without hardware.
///
/// Threads: every call comes from the camera queue, one at a time; a call may wait a moment for
/// the thread of the Qt objects, never for an answer of the device (that comes as an event).
/// Nothing throws.
class CameraControls {
public:
    virtual ~CameraControls() = default;

    /// Where events go from now on; set once, before `open`.
    virtual void listen(CameraEvents& events) = 0;
    /// The device's description, for the log.
    [[nodiscard]] virtual std::string name() const = 0;
    /// Makes the objects and joins them in one capture session, once; false when the device
    /// cannot be used (it is not among the video inputs, or Qt has no camera for it).
    virtual bool open() = 0;
    /// QCamera::setActive. Starting a device that went away and came back makes its camera anew.
    virtual void setActive(bool active) = 0;
    /// QImageCapture::capture: the request's id, or -1 when it was refused at once.
    virtual int capture() = 0;
    [[nodiscard]] virtual TorchState torch() const = 0;
    /// QCamera::setTorchMode; false when the device kept its mode.
    virtual bool setTorch(bool on) = 0;
    /// QCamera::setZoomFactor within the device's range; false when the device cannot zoom to
    /// `factor`.
    virtual bool setZoom(double factor) = 0;
};

}  // namespace cartavo::platform
