#include "support/FakeCaptureSession.h"

namespace cartavo::testing {

void FakeCaptureSession::note(std::string call) const {
    if (std::this_thread::get_id() == maker_) ++onMakersThread_;
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> FakeCaptureSession::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void FakeCaptureSession::setScript(Script script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

void FakeCaptureSession::interrupt(std::string_view event) {
    std::function<void(std::string_view)> report;
    {
        std::lock_guard lock(mutex_);
        running_ = false;
        report = report_;
    }
    if (report) report(event);
}

bool FakeCaptureSession::configure() {
    note("configure");
    std::lock_guard lock(mutex_);
    return script_.configures;
}

void FakeCaptureSession::startRunning() {
    note("start");
    std::lock_guard lock(mutex_);
    running_ = true;
}

void FakeCaptureSession::stopRunning() {
    note("stop");
    std::lock_guard lock(mutex_);
    running_ = false;
}

bool FakeCaptureSession::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

bool FakeCaptureSession::canCapture() const {
    return isRunning();
}

void FakeCaptureSession::capture(std::optional<double> angle,
                                 std::function<void(domain::CapturedPhoto)> done) {
    note(angle ? "capture " + std::to_string(int(*angle)) : "capture");
    domain::CapturedPhoto photo;
    {
        std::lock_guard lock(mutex_);
        photo = script_.photo;
    }
    done(std::move(photo));
}

std::vector<double> FakeCaptureSession::switchOverZoomFactors() const {
    std::lock_guard lock(mutex_);
    return script_.zoomFactors;
}

bool FakeCaptureSession::setZoom(double factor) {
    note("zoom " + std::to_string(int(factor)));
    std::lock_guard lock(mutex_);
    return !script_.lockRefused;
}

bool FakeCaptureSession::hasTorch() const {
    std::lock_guard lock(mutex_);
    return script_.torch;
}

bool FakeCaptureSession::canLightTorch() const {
    std::lock_guard lock(mutex_);
    return script_.torchAvailable;
}

bool FakeCaptureSession::setTorch(bool on) {
    note(on ? "torch on" : "torch off");
    std::lock_guard lock(mutex_);
    if (script_.lockRefused) return false;
    lit_ = on;
    return true;
}

bool FakeCaptureSession::torchOn() const {
    std::lock_guard lock(mutex_);
    return lit_;
}

void FakeCaptureSession::onRestartNeeded(std::function<void(std::string_view)> report) {
    note(report ? "watch" : "unwatch");
    std::lock_guard lock(mutex_);
    report_ = std::move(report);
}

}  // namespace cartavo::testing
