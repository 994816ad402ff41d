#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/camera/CaptureSession.h"

namespace cartavo::platform {

/// The development and test camera: a folder of JPEG files (".jpg", ".jpeg", any case), taken in
/// the order of their names. The viewfinder shows the current file; a photo is that file's bytes,
/// and the next photo is the next file (after the last, the first again), so a lot of three scans
/// takes three files. Its torch is pretended: it lights and darkens as asked.
///
/// The folder is read when the session is configured: without a JPEG file the camera cannot be
/// used. A file that cannot be read when its photo is taken gives a failed capture. Threads: as
/// the port says (the camera queue's, one call at a time); nothing blocks for long.
class FolderCaptureSession final : public domain::CaptureSession {
public:
    explicit FolderCaptureSession(std::filesystem::path folder);

    std::string name() const override;
    bool configure() override;
    void startRunning() override { running_ = true; }
    void stopRunning() override { running_ = false; }
    bool isRunning() const override { return running_; }
    bool canCapture() const override { return running_ && !files_.empty(); }
    void capture(std::optional<double> angle,
                 std::function<void(domain::CapturedPhoto)> done) override;
    std::vector<double> switchOverZoomFactors() const override { return {}; }
    bool setZoom(double) override { return true; }
    bool hasTorch() const override { return true; }
    bool canLightTorch() const override { return true; }
    bool setTorch(bool on) override;
    bool torchOn() const override { return lit_; }
    std::string previewAddress() const override;
    void onRestartNeeded(std::function<void(std::string_view)>) override {}

private:
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> files_;
    std::size_t current_ = 0;
    bool running_ = false;
    bool lit_ = false;
};

}  // namespace cartavo::platform
