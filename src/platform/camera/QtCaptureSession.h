#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/camera/CaptureSession.h"
#include "platform/camera/CameraControls.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::platform {

/// A real camera through Qt Multimedia (the camera module's CameraControls), behind the
/// capture-session port: Qt's states and errors become the port's answers.
///
/// - `startRunning` activates the camera and waits until Qt reports it active, it fails, or the
///   device goes away (at most START_LIMIT); `stopRunning` waits the same way for it to stop
///   (at most STOP_LIMIT). `isRunning` is Qt's "active", `canCapture` adds "ready for capture".
/// - A photo is the captured picture turned by its capture angle (CaptureRotation) and encoded as
///   JPEG at JPEG_QUALITY, on `deliverOn`. Every request completes exactly once: with the photo,
///   with Qt's capture error, with an error when the camera stops or goes away first, or when no
///   answer came within CAPTURE_LIMIT.
/// - A camera error, a camera that stops by itself while it should run, and a device that leaves
///   the video inputs or comes back are reported to `onRestartNeeded`, so the portable camera
///   starts the session again a second later. A session whose device has gone does not run.
/// - The preview is the newest frame of Qt's video sink, as an `image://camera/...` address
///   (CameraPreviews), empty while the camera does not run; its pixels are made when shown.
///
/// Threads: as the port says, the camera queue's; the events come on the Qt objects' thread.
/// Waits honour the current task's cancellation (they throw util::Cancelled). `done` and the
/// restart reports run on `deliverOn`, never on the Qt objects' thread, so that the last holder
/// of a camera never ends it there (its controls would wait for their own thread).
class QtCaptureSession final : public domain::CaptureSession {
public:
    static constexpr std::chrono::seconds START_LIMIT{10};
    static constexpr std::chrono::seconds STOP_LIMIT{5};
    static constexpr std::chrono::seconds CAPTURE_LIMIT{10};
    static constexpr int JPEG_QUALITY = 90;

    /// `time` measures the limits; it and `deliverOn` must outlive the session.
    QtCaptureSession(std::unique_ptr<CameraControls> controls, const util::TimeSource& time,
                     util::Dispatcher& deliverOn);
    ~QtCaptureSession() override;
    QtCaptureSession(const QtCaptureSession&) = delete;
    QtCaptureSession& operator=(const QtCaptureSession&) = delete;

    /// A captured picture as the photo the port hands on: turned clockwise by `quarterTurns`,
    /// encoded as JPEG at JPEG_QUALITY; none when it cannot be encoded. Any thread.
    [[nodiscard]] static std::optional<std::vector<uint8_t>> photoOf(const QImage& captured,
                                                                     int quarterTurns);

    std::string name() const override;
    bool configure() override;
    void startRunning() override;
    void stopRunning() override;
    bool isRunning() const override;
    bool canCapture() const override;
    void capture(std::optional<double> angle,
                 std::function<void(domain::CapturedPhoto)> done) override;
    /// Qt tells no lens changes: a camera is one lens here, and its zoom stays as it starts.
    std::vector<double> switchOverZoomFactors() const override { return {}; }
    bool setZoom(double factor) override;
    bool hasTorch() const override;
    bool canLightTorch() const override;
    bool setTorch(bool on) override;
    bool torchOn() const override;
    std::string previewAddress() const override;
    void onRestartNeeded(std::function<void(std::string_view event)> report) override;

private:
    class Core;

    std::shared_ptr<Core> core_;
    const util::TimeSource& time_;
    // Last, so that it ends first: no event comes after the controls have gone.
    std::unique_ptr<CameraControls> controls_;
};

}  // namespace cartavo::platform
