#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cartavo::domain {

/// What one capture request ended with: the photo's JPEG bytes when it was processed, and the
/// platform's words when the capture failed (a failed capture may still have bytes).
struct CapturedPhoto {
    std::optional<std::vector<uint8_t>> bytes;
    std::optional<std::string> error;
};

/// One camera device with its capture session and photo output, as the platform has it: the
/// port the portable Camera drives. A Qt Multimedia camera and a folder of JPEG files implement it.
///
/// Threads: every member but `name` is called on the camera queue only, one call at a time, so an
/// implementation needs no lock of its own for them; `name` may be called from any thread. The
/// calls may block (starting and stopping a device takes long). None throws: a failure is an
/// answer (false, nothing) or the `error` of a capture.
class CaptureSession {
public:
    virtual ~CaptureSession() = default;

    /// The device's name for the log.
    [[nodiscard]] virtual std::string name() const = 0;
    /// Adds the device's input and the photo output to the session; false when the device
    /// cannot be used (nothing is added then, and a later call may try again).
    virtual bool configure() = 0;
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
    /// Whether a photo can be requested now: a running session with an active video connection.
    [[nodiscard]] virtual bool canCapture() const = 0;
    /// Asks for one JPEG photo, turned by `angle` degrees when given; `done` is called exactly
    /// once, on any thread.
    virtual void capture(std::optional<double> angle, std::function<void(CapturedPhoto)> done) = 0;

    /// The zoom factors at which a device of several lenses changes lens, in order; empty for a
    /// single lens.
    [[nodiscard]] virtual std::vector<double> switchOverZoomFactors() const = 0;
    /// False when the device refused its configuration lock.
    virtual bool setZoom(double factor) = 0;

    [[nodiscard]] virtual bool hasTorch() const = 0;
    /// The torch can be lit now, in its "on" mode.
    [[nodiscard]] virtual bool canLightTorch() const = 0;
    /// False when the device refused its configuration lock; the torch is unchanged then.
    virtual bool setTorch(bool on) = 0;
    [[nodiscard]] virtual bool torchOn() const = 0;

    /// The picture the viewfinder shows now: an absolute file path, or an address with its
    /// scheme (an image provider's); it changes when the picture does.
    [[nodiscard]] virtual std::string previewAddress() const = 0;

    /// Where the session reports that an interruption ended or that it failed while running
    /// (the event's name), on any thread; an empty function stops the reports. The session may
    /// have stopped running by then.
    virtual void onRestartNeeded(std::function<void(std::string_view event)> report) = 0;
};

}  // namespace cartavo::domain
