#include "platform/camera/QtCaptureSession.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/camera/CameraPreviews.h"
#include "platform/camera/CaptureRotation.h"
#include "platform/image/JpegCodec.h"
#include "util/AppLog.h"
#include "util/concurrent/StateValue.h"

namespace cartavo::platform {
namespace {

constexpr std::string_view TAG = "Viewfinder";
// Answers for ids nobody asked for yet are kept this long (in entries): a request learns its id
// only after Qt may already have answered it.
constexpr std::size_t EARLY_ANSWERS_KEPT = 8;

std::optional<std::vector<uint8_t>> encodeJpeg(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return std::nullopt;
    RgbImage pixels = RgbImage::blank(rgb.width(), rgb.height());
    for (int32_t y = 0; y < pixels.height; ++y) {
        std::memcpy(pixels.row(y), rgb.constScanLine(y), pixels.rowBytes());
    }
    return JpegCodec::encode(pixels, QtCaptureSession::JPEG_QUALITY);
}

}  // namespace

/// What the session knows of its camera, shared with the timers of its requests.
class QtCaptureSession::Core final : public CameraEvents,
                                     public std::enable_shared_from_this<Core> {
public:
    struct Device {
        bool active = false;
        bool ready = false;
        bool present = true;
        uint64_t failures = 0;
        bool operator==(const Device&) const = default;
    };
    using Done = std::function<void(domain::CapturedPhoto)>;

    Core(const util::TimeSource& time, util::Dispatcher& deliverOn)
        : time_(time), deliverOn_(deliverOn) {}

    void cameraActive(bool active) override {
        device.update([active](Device d) {
            d.active = active;
            if (!active) d.ready = false;
            return d;
        });
        if (active) return;
        preview->clear();
        failAll("the camera stopped");
        if (wantActive) report("camera stopped");
    }

    void cameraFailed(CameraError error, const QString& text) override {
        if (error == CameraError::None) return;
        device.update([](Device d) {
            ++d.failures;
            return d;
        });
        report("camera error (" + text.toStdString() + ")");
    }

    void readyForCapture(bool ready) override {
        device.update([ready](Device d) {
            d.ready = ready;
            return d;
        });
    }

    void imageCaptured(int id, const QImage& image) override {
        settle(id, Answer{image, std::nullopt});
    }

    void captureFailed(int id, CaptureError, const QString& text) override {
        if (id < 0) {
            util::AppLog::log(TAG, [&] { return "camera: " + text.toStdString(); });
            return;
        }
        settle(id, Answer{QImage(), text.toStdString()});
    }

    void previewFrame(std::shared_ptr<const PreviewFrame> frame) override {
        preview->push(std::move(frame));
    }

    void devicePresent(bool present) override {
        const Device before = device.value();
        device.update([present](Device d) {
            d.present = present;
            if (!present) d.active = d.ready = false;
            return d;
        });
        if (present == before.present) return;
        if (!present) {
            preview->clear();
            failAll("the camera went away");
        }
        report(present ? "camera back" : "camera removed");
    }

    /// Waits for Qt's answer to request `id`, at most CAPTURE_LIMIT.
    void await(int id, std::optional<int> turns, Done done) {
        std::optional<Answer> early;
        {
            std::lock_guard lock(mutex_);
            if (auto found = early_.find(id); found != early_.end()) {
                early = std::move(found->second);
                early_.erase(found);
            } else {
                std::weak_ptr<Core> weak = weak_from_this();
                util::TimerHandle limit = time_.schedule(time_.monotonicNow() + CAPTURE_LIMIT,
                                                         [weak, id, &deliverOn = deliverOn_] {
                                                             deliverOn.post([weak, id] {
                                                                 if (auto core = weak.lock())
                                                                     core->expire(id);
                                                             });
                                                         });
                requests_.emplace(id, Request{turns, std::move(done), std::move(limit)});
                return;
            }
        }
        deliver(turns, std::move(done), std::move(*early));
    }

    void refuse(Done done, std::string why) {
        deliver(std::nullopt, std::move(done), Answer{QImage(), std::move(why)});
    }

    void setRestart(std::function<void(std::string_view)> report) {
        std::lock_guard lock(mutex_);
        restart_ = std::move(report);
    }

    util::StateValue<Device> device{Device{}};
    /// Whether the session should run: between startRunning and stopRunning.
    std::atomic<bool> wantActive{false};
    const std::shared_ptr<CameraPreviews::Feed> preview = CameraPreviews::open();

private:
    struct Answer {
        QImage image;
        std::optional<std::string> error;
    };
    struct Request {
        std::optional<int> turns;
        Done done;
        util::TimerHandle limit;
    };

    void settle(int id, Answer answer) {
        Request request;
        {
            std::lock_guard lock(mutex_);
            auto found = requests_.find(id);
            if (found == requests_.end()) {
                if (early_.size() == EARLY_ANSWERS_KEPT) early_.erase(early_.begin());
                early_.insert_or_assign(id, std::move(answer));
                return;
            }
            request = std::move(found->second);
            requests_.erase(found);
        }
        deliver(request.turns, std::move(request.done), std::move(answer));
    }

    void expire(int id) {
        Request request;
        {
            std::lock_guard lock(mutex_);
            auto found = requests_.find(id);
            if (found == requests_.end()) return;  // answered meanwhile
            request = std::move(found->second);
            requests_.erase(found);
        }
        util::AppLog::log(TAG, [] { return std::string("the camera sent no photo in time"); });
        deliver(std::nullopt, std::move(request.done),
                Answer{QImage(), "the camera sent no photo in time"});
    }

    void failAll(const std::string& why) {
        std::map<int, Request> failed;
        {
            std::lock_guard lock(mutex_);
            failed.swap(requests_);
        }
        for (auto& [id, request] : failed) {
            deliver(std::nullopt, std::move(request.done), Answer{QImage(), why});
        }
    }

    void deliver(std::optional<int> turns, Done done, Answer answer) {
        deliverOn_.post([turns, done = std::move(done), answer = std::move(answer)] {
            domain::CapturedPhoto photo{std::nullopt, answer.error};
            if (!answer.image.isNull()) {
                photo.bytes = QtCaptureSession::photoOf(answer.image, turns.value_or(0));
                if (!photo.bytes && !photo.error) photo.error = "the photo could not be encoded";
            }
            done(std::move(photo));
        });
    }

    // On `deliverOn`, like the photos: the report may hold the last reference to the camera.
    void report(std::string event) {
        std::function<void(std::string_view)> restart;
        {
            std::lock_guard lock(mutex_);
            restart = restart_;
        }
        if (!restart) return;
        deliverOn_.post(
            [restart = std::move(restart), event = std::move(event)] { restart(event); });
    }

    const util::TimeSource& time_;
    util::Dispatcher& deliverOn_;
    std::mutex mutex_;  // requests_, early_, restart_
    std::map<int, Request> requests_;
    std::map<int, Answer> early_;
    std::function<void(std::string_view)> restart_;
};

std::optional<std::vector<uint8_t>> QtCaptureSession::photoOf(const QImage& captured,
                                                              int quarterTurns) {
    return encodeJpeg(CaptureRotation::turned(captured, quarterTurns));
}

QtCaptureSession::QtCaptureSession(std::unique_ptr<CameraControls> controls,
                                   const util::TimeSource& time, util::Dispatcher& deliverOn)
    : core_(std::make_shared<Core>(time, deliverOn)), time_(time), controls_(std::move(controls)) {
    controls_->listen(*core_);
}

QtCaptureSession::~QtCaptureSession() {
    controls_.reset();
}

std::string QtCaptureSession::name() const {
    return controls_->name();
}

bool QtCaptureSession::configure() {
    return core_->device.value().present && controls_->open();
}

void QtCaptureSession::startRunning() {
    core_->wantActive = true;
    const Core::Device before = core_->device.value();
    if (!before.present || before.active) return;
    controls_->setActive(true);
    const auto settled = core_->device.waitFor(
        [&](const Core::Device& d) {
            return d.active || !d.present || d.failures != before.failures;
        },
        time_, START_LIMIT);
    if (!settled) {
        util::AppLog::log(TAG, [] { return std::string("the camera did not start in time"); });
    }
}

void QtCaptureSession::stopRunning() {
    core_->wantActive = false;
    controls_->setActive(false);
    if (!core_->device.waitFor([](const Core::Device& d) { return !d.active; }, time_,
                               STOP_LIMIT)) {
        util::AppLog::log(TAG, [] { return std::string("the camera did not stop in time"); });
    }
}

bool QtCaptureSession::isRunning() const {
    const Core::Device d = core_->device.value();
    return d.active && d.present;
}

bool QtCaptureSession::canCapture() const {
    const Core::Device d = core_->device.value();
    return d.active && d.present && d.ready;
}

void QtCaptureSession::capture(std::optional<double> angle,
                               std::function<void(domain::CapturedPhoto)> done) {
    const std::optional<int> turns = CaptureRotation::quarterTurns(angle);
    const int id = controls_->capture();
    if (id < 0) {
        core_->refuse(std::move(done), "the camera refused the photo");
        return;
    }
    core_->await(id, turns, std::move(done));
}

bool QtCaptureSession::setZoom(double factor) {
    return controls_->setZoom(factor);
}

bool QtCaptureSession::hasTorch() const {
    return controls_->torch().supported;
}

bool QtCaptureSession::canLightTorch() const {
    return isRunning() && controls_->torch().supported;
}

bool QtCaptureSession::setTorch(bool on) {
    return controls_->setTorch(on);
}

bool QtCaptureSession::torchOn() const {
    return controls_->torch().lit;
}

std::string QtCaptureSession::previewAddress() const {
    return isRunning() ? core_->preview->address() : std::string();
}

void QtCaptureSession::onRestartNeeded(std::function<void(std::string_view event)> report) {
    core_->setRestart(std::move(report));
}

}  // namespace cartavo::platform
