#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "domain/camera/CaptureSession.h"

namespace cartavo::testing {

/// The answers of a FakeCaptureSession.
struct FakeCaptureScript {
    bool configures = true;
    std::vector<double> zoomFactors;
    bool torch = false;
    bool torchAvailable = true;
    bool lockRefused = false;
    domain::CapturedPhoto photo{std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xD9}, std::nullopt};
};

/// A capture session that records every call in order ("configure", "start", "zoom 2",
/// "torch on", "capture 90"...) and notes a call made on the thread that made it (the test's, the
/// UI thread in tests), which the camera must never do. Its answers come from its script;
/// `interrupt` plays a platform interruption that stops the session.
class FakeCaptureSession final : public domain::CaptureSession {
public:
    using Script = FakeCaptureScript;

    explicit FakeCaptureSession(Script script = {}) : script_(std::move(script)) {}

    /// The calls so far, in order.
    [[nodiscard]] std::vector<std::string> calls() const;
    /// Calls made on the thread that made the fake.
    [[nodiscard]] int callsOnMakersThread() const noexcept { return onMakersThread_; }
    /// The session stops, then reports `event` as ended, as a platform does.
    void interrupt(std::string_view event);
    void setScript(Script script);

    std::string name() const override { return "Fake back camera"; }
    bool configure() override;
    void startRunning() override;
    void stopRunning() override;
    bool isRunning() const override;
    bool canCapture() const override;
    void capture(std::optional<double> angle,
                 std::function<void(domain::CapturedPhoto)> done) override;
    std::vector<double> switchOverZoomFactors() const override;
    bool setZoom(double factor) override;
    bool hasTorch() const override;
    bool canLightTorch() const override;
    bool setTorch(bool on) override;
    bool torchOn() const override;
    std::string previewAddress() const override { return "/preview.jpg"; }
    void onRestartNeeded(std::function<void(std::string_view)> report) override;

private:
    void note(std::string call) const;

    const std::thread::id maker_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    mutable std::vector<std::string> calls_;
    mutable std::atomic<int> onMakersThread_{0};
    Script script_;
    bool running_ = false;
    bool lit_ = false;
    std::function<void(std::string_view)> report_;
};

}  // namespace cartavo::testing
