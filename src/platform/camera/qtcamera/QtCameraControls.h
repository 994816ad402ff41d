#pragma once

#include <QThread>
#include <memory>
#include <string>

#include "platform/camera/CameraControls.h"

class QObject;

namespace cartavo::platform {

/// The real Qt Multimedia objects of one camera device: a QCamera, a QMediaCaptureSession with a
/// QImageCapture and a QVideoSink, and a QMediaDevices watch for the device leaving or coming
/// back. They live on a thread of their own with its event loop, made with the controls and ended
/// with them, so that Qt's slow device calls never hold the UI thread or the camera queue. The
/// device is the video input of the given id, looked up when the controls open. Qt's errors and
/// positions become the seam's own; a preview frame keeps Qt's frame and converts it when its
/// picture is asked for. Part of the camera module only.
///
/// Threads: the calls of CameraControls, from the camera queue; each waits briefly for the
/// objects' thread (never for the device itself). Ending the controls, from any thread but the
/// objects' own, deletes the objects on their thread and waits for it to end; no event comes
/// after that.
class QtCameraControls final : public CameraControls {
public:
    explicit QtCameraControls(VideoInput input);
    ~QtCameraControls() override;
    QtCameraControls(const QtCameraControls&) = delete;
    QtCameraControls& operator=(const QtCameraControls&) = delete;

    void listen(CameraEvents& events) override { events_ = &events; }
    std::string name() const override;
    bool open() override;
    void setActive(bool active) override;
    int capture() override;
    TorchState torch() const override;
    bool setTorch(bool on) override;
    bool setZoom(double factor) override;

private:
    struct Objects;

    /// Runs `work` on the objects' thread and waits for it.
    template <class F>
    auto onThread(F work) const;
    void makeCamera();

    const VideoInput input_;
    CameraEvents* events_ = nullptr;
    QThread thread_;
    QObject* context_ = nullptr;        // lives on thread_; parent of every object
    std::unique_ptr<Objects> objects_;  // touched on thread_ only
};

}  // namespace cartavo::platform
