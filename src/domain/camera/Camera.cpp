#include "domain/camera/Camera.h"

#include <string>
#include <utility>

#include "util/AppLog.h"

namespace cartavo::domain {

namespace {
constexpr std::string_view TAG = "Viewfinder";
}  // namespace

std::shared_ptr<Camera> Camera::make(std::unique_ptr<CaptureSession> session, CameraQueue& queue,
                                     util::MainDispatcher& main) {
    return std::shared_ptr<Camera>(new Camera(std::move(session), queue, main));
}

Camera::Camera(std::unique_ptr<CaptureSession> session, CameraQueue& queue,
               util::MainDispatcher& main)
    : session_(std::move(session)), queue_(queue), main_(main) {}

void Camera::start() {
    std::weak_ptr<Camera> weak = weak_from_this();
    auto self = shared_from_this();
    queue_.post([self, weak] {
        self->session_->onRestartNeeded([weak](std::string_view event) {
            if (auto camera = weak.lock()) camera->restartLater(event);
        });
        self->startWork();
    });
}

void Camera::stop() {
    queue_.post([self = shared_from_this()] {
        self->session_->onRestartNeeded({});
        self->wanted_ = false;
        if (self->session_->isRunning()) self->session_->stopRunning();
    });
}

void Camera::startWork() {
    wanted_ = true;
    if (!configured_) {
        configured_ = session_->configure();
        if (!configured_) {
            util::AppLog::log(TAG, [&] { return "the camera can't be used: " + session_->name(); });
        } else {
            hasTorch_ = session_->hasTorch();
            // A camera of several lenses starts where it changes from its first lens to the next.
            const auto factors = session_->switchOverZoomFactors();
            if (!factors.empty()) session_->setZoom(factors.front());
        }
    }
    resumeRunning();
}

void Camera::resumeRunning() {
    if (wanted_ && configured_ && !session_->isRunning()) session_->startRunning();
}

void Camera::restartLater(std::string_view event) {
    util::AppLog::log(TAG, [&] { return std::string(event) + ": starting the camera again"; });
    queue_.postAfter(RESTART_DELAY, [self = shared_from_this()] { self->resumeRunning(); });
}

void Camera::takePhoto(std::function<void(Photo)> onPhoto) {
    const std::optional<double> angle = captureAngle_ ? captureAngle_() : std::nullopt;
    ++inFlight_;
    auto self = shared_from_this();
    auto deliver = [self, onPhoto = std::move(onPhoto)](Photo photo) mutable {
        self->main_.post([self, onPhoto = std::move(onPhoto), photo = std::move(photo)]() mutable {
            --self->inFlight_;
            onPhoto(std::move(photo));
        });
    };
    queue_.post([self, angle, deliver = std::move(deliver)]() mutable {
        if (!self->session_->canCapture()) {
            util::AppLog::log(TAG,
                              [] { return std::string("no photo: the camera isn't running"); });
            deliver(std::nullopt);
            return;
        }
        self->session_->capture(angle, [deliver = std::move(deliver)](CapturedPhoto taken) mutable {
            if (taken.error) {
                util::AppLog::log(TAG, [&] { return "capture failed: " + *taken.error; });
            }
            if (taken.bytes && taken.bytes->empty()) taken.bytes.reset();
            deliver(std::move(taken.bytes));
        });
    });
}

void Camera::setTorch(bool on, std::function<void(bool lit)> done) {
    queue_.post([self = shared_from_this(), on, done = std::move(done)]() mutable {
        auto& session = *self->session_;
        bool lit = session.torchOn();
        const bool allowed = session.hasTorch() && (!on || session.canLightTorch());
        if (allowed && session.setTorch(on)) lit = on;
        self->main_.post([done = std::move(done), lit] { done(lit); });
    });
}

void Camera::refresh(std::function<void(Reading)> done) {
    queue_.post([self = shared_from_this(), done = std::move(done)]() mutable {
        const bool torch = self->session_->hasTorch();
        Reading reading{torch, torch && self->session_->torchOn(),
                        self->session_->previewAddress()};
        self->main_.post([done = std::move(done), reading = std::move(reading)]() mutable {
            done(std::move(reading));
        });
    });
}

bool Camera::hasTorch() const noexcept {
    return hasTorch_;
}

void Camera::setCaptureAngle(std::function<std::optional<double>()> angle) {
    captureAngle_ = std::move(angle);
}

}  // namespace cartavo::domain
