#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/camera/CameraQueue.h"
#include "domain/camera/CaptureSession.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::domain {

/// One camera shown by one viewfinder: starts and stops its capture session, takes single JPEG
/// photos and lights its torch, every session change on the camera queue in the order asked.
/// The session is configured on the first start that can configure it, and the zoom set once
/// right after (to the first lens change of a camera of several lenses). An interruption that
/// ends, or a failure while running, starts the session again a second later, if it is still
/// wanted then. Diagnostic lines go to the debug log with the tag "Viewfinder".
///
/// Threads: start, stop, takePhoto, setTorch, refreshTorch and setCaptureAngle are called on the
/// UI thread and return at once; every result comes back on the UI thread through `main`.
/// Nothing throws: a photo that cannot be taken is delivered as nothing, a torch that cannot be
/// switched keeps its state. Made with `make`: the queued work keeps the camera alive until it
/// has run, so a result may come after its caller has gone: callbacks check their receiver.
class Camera : public std::enable_shared_from_this<Camera> {
public:
    using Photo = std::optional<std::vector<uint8_t>>;
    static constexpr std::chrono::seconds RESTART_DELAY{1};

    [[nodiscard]] static std::shared_ptr<Camera> make(std::unique_ptr<CaptureSession> session,
                                                      CameraQueue& queue,
                                                      util::MainDispatcher& main);
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    /// Registers the restart watch, then queues configuring (once) and running the session.
    void start();
    /// Removes the restart watch, then queues stopping the session.
    void stop();
    /// Asks for one photo; `onPhoto` gets its bytes, or nothing, exactly once, on the UI thread.
    void takePhoto(std::function<void(Photo)> onPhoto);
    /// Lights or darkens the torch on the queue; `done` gets the torch's state afterwards (its
    /// earlier state when it could not be switched), on the UI thread.
    void setTorch(bool on, std::function<void(bool lit)> done);
    /// What the viewfinder's refresh reads of the device.
    struct Reading {
        bool hasTorch = false;
        bool torchLit = false;
        std::string previewAddress;
    };
    /// Reads on the queue whether the torch is lit and which picture to show; `done` gets it on
    /// the UI thread.
    void refresh(std::function<void(Reading)> done);
    /// Whether the device has a torch; known once the first start has run on the queue.
    [[nodiscard]] bool hasTorch() const noexcept;
    /// The angle a photo is turned by, read when it is requested; none turns nothing.
    void setCaptureAngle(std::function<std::optional<double>()> angle);
    /// Photos requested and not yet delivered (UI thread).
    [[nodiscard]] std::size_t photosInFlight() const noexcept { return inFlight_; }

private:
    Camera(std::unique_ptr<CaptureSession> session, CameraQueue& queue, util::MainDispatcher& main);

    void startWork();
    void resumeRunning();
    void restartLater(std::string_view event);

    std::unique_ptr<CaptureSession> session_;
    CameraQueue& queue_;
    util::MainDispatcher& main_;
    std::function<std::optional<double>()> captureAngle_;
    std::size_t inFlight_ = 0;  // the UI thread's
    bool configured_ = false;   // the queue's
    bool wanted_ = false;       // the queue's
    std::atomic<bool> hasTorch_{false};
};

}  // namespace cartavo::domain
