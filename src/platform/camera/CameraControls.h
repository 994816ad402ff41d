#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <string>

namespace cartavo::platform {

/// Where a camera faces, as its device says.
enum class CameraPosition { Unspecified, Back, Front };

/// One video input as the camera module lists it.
struct VideoInput {
    /// The device's own id, unique among the inputs while it stays plugged in.
    std::string id;
    /// The description for people (and the log).
    std::string name;
    CameraPosition position = CameraPosition::Unspecified;
    /// The one the system marks as its default video input.
    bool isDefault = false;
};

/// A camera's error, as far as the session tells them apart.
enum class CameraError { None, Failed };
/// A photo request's error: `NotReady` when the camera could not take it yet.
enum class CaptureError { None, NotReady, Failed };

/// One preview frame as the camera gave it. Its pixels are made only when `image` is called, so
/// that frames nobody looks at cost a handle each. Any thread; `image` may take a few
/// milliseconds (it converts the camera's format).
class PreviewFrame {
public:
    virtual ~PreviewFrame() = default;
    /// The frame's picture; a null image when it cannot be converted.
    [[nodiscard]] virtual QImage image() const = 0;
};

/// What a camera reports, as Qt Multimedia's signals say it: the receiver of CameraControls.
///
/// Threads: called on the thread the Qt objects live on, one call at a time; a receiver must not
/// call back into the controls from here (their calls wait for that thread).
class CameraEvents {
public:
    virtual ~CameraEvents() = default;

    /// The camera started or stopped.
    virtual void cameraActive(bool active) = 0;
    /// The camera reported an error.
    virtual void cameraFailed(CameraError error, const QString& text) = 0;
    /// Whether a photo can be requested now.
    virtual void readyForCapture(bool ready) = 0;
    /// The whole picture of request `id`.
    virtual void imageCaptured(int id, const QImage& image) = 0;
    /// A photo request failed; `id` is -1 when the error belongs to no request.
    virtual void captureFailed(int id, CaptureError error, const QString& text) = 0;
    /// The newest preview frame; never null.
    virtual void previewFrame(std::shared_ptr<const PreviewFrame> frame) = 0;
    /// The video inputs changed, answered for this camera's device: whether it is still (or
    /// again) among them.
    virtual void devicePresent(bool present) = 0;
};

/// The torch as a camera has it.
struct TorchState {
    /// The device has a torch that can be lit.
    bool supported = false;
    bool lit = false;
};

/// The Qt Multimedia objects of one camera device (camera, capture session, image capture, video
/// sink), as QtCaptureSession drives them; their signals reach the CameraEvents given to
/// `listen`. A seam: the camera module's controls are the real ones (QtCameraModule), tests play
/// a camera without hardware.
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
    /// Starts or stops the camera. Starting a device that went away and came back makes its
    /// camera anew.
    virtual void setActive(bool active) = 0;
    /// Requests a photo: the request's id, or -1 when it was refused at once.
    virtual int capture() = 0;
    [[nodiscard]] virtual TorchState torch() const = 0;
    /// Lights or darkens the torch; false when the device kept its mode.
    virtual bool setTorch(bool on) = 0;
    /// Zooms within the device's range; false when the device cannot zoom to `factor`.
    virtual bool setZoom(double factor) = 0;
};

}  // namespace cartavo::platform
