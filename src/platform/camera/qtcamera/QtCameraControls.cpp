#include "platform/camera/qtcamera/QtCameraControls.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMetaObject>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <optional>
#include <type_traits>

namespace cartavo::platform {
namespace {

// The listed video input of `id`; none when Qt does not list it (any more).
std::optional<QCameraDevice> listed(const std::string& id) {
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    const auto found = std::find_if(inputs.begin(), inputs.end(), [&](const QCameraDevice& input) {
        return input.id().toStdString() == id;
    });
    if (found == inputs.end()) return std::nullopt;
    return *found;
}

CameraError errorOf(QCamera::Error error) {
    return error == QCamera::NoError ? CameraError::None : CameraError::Failed;
}

CaptureError errorOf(QImageCapture::Error error) {
    switch (error) {
        case QImageCapture::NoError: return CaptureError::None;
        case QImageCapture::NotReadyError: return CaptureError::NotReady;
        default: return CaptureError::Failed;
    }
}

// Keeps Qt's frame (a handle to the camera's buffer) until its picture is asked for.
class QtPreviewFrame final : public PreviewFrame {
public:
    explicit QtPreviewFrame(QVideoFrame frame) : frame_(std::move(frame)) {}
    QImage image() const override { return frame_.toImage(); }

private:
    const QVideoFrame frame_;
};

}  // namespace

// Children of the context object, so that deleting it deletes them, on their thread.
struct QtCameraControls::Objects {
    QCameraDevice device;  // as Qt listed it last
    QCamera* camera = nullptr;
    QMediaCaptureSession* session = nullptr;
    QImageCapture* capture = nullptr;
    QVideoSink* sink = nullptr;
    QMediaDevices* devices = nullptr;
    bool present = true;
    // The device left the inputs: its camera is made anew before it runs again.
    bool stale = false;
};

template <class F>
auto QtCameraControls::onThread(F work) const {
    using Result = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(context_, std::move(work), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            context_, [&] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

QtCameraControls::QtCameraControls(VideoInput input) : input_(std::move(input)) {
    thread_.setObjectName(QStringLiteral("camera"));
    context_ = new QObject();
    context_->moveToThread(&thread_);
    thread_.start();
}

QtCameraControls::~QtCameraControls() {
    onThread([this] {
        objects_.reset();
        delete context_;  // with every object, before any more of their signals can come
    });
    thread_.quit();
    thread_.wait();
}

std::string QtCameraControls::name() const {
    return input_.name;
}

bool QtCameraControls::open() {
    return onThread([this] {
        if (objects_) return true;
        std::optional<QCameraDevice> found = listed(input_.id);
        if (!found) return false;
        auto objects = std::make_unique<Objects>();
        objects->device = std::move(*found);
        objects->session = new QMediaCaptureSession(context_);
        objects->capture = new QImageCapture(context_);
        objects->sink = new QVideoSink(context_);
        objects->devices = new QMediaDevices(context_);
        objects->session->setImageCapture(objects->capture);
        objects->session->setVideoSink(objects->sink);
        QObject::connect(objects->capture, &QImageCapture::readyForCaptureChanged, context_,
                         [this](bool ready) { events_->readyForCapture(ready); });
        QObject::connect(
            objects->capture, &QImageCapture::imageCaptured, context_,
            [this](int id, const QImage& image) { events_->imageCaptured(id, image); });
        QObject::connect(objects->capture, &QImageCapture::errorOccurred, context_,
                         [this](int id, QImageCapture::Error error, const QString& text) {
                             events_->captureFailed(id, errorOf(error), text);
                         });
        QObject::connect(objects->sink, &QVideoSink::videoFrameChanged, context_,
                         [this](const QVideoFrame& frame) {
                             if (!frame.isValid()) return;
                             events_->previewFrame(std::make_shared<const QtPreviewFrame>(frame));
                         });
        QObject::connect(objects->devices, &QMediaDevices::videoInputsChanged, context_, [this] {
            if (!objects_) return;  // on the way out
            std::optional<QCameraDevice> device = listed(input_.id);
            const bool present = device.has_value();
            if (device) objects_->device = std::move(*device);
            if (present == objects_->present) return;
            objects_->present = present;
            if (!present) objects_->stale = true;
            events_->devicePresent(present);
        });
        objects_ = std::move(objects);
        makeCamera();
        if (objects_->camera->isAvailable()) return true;
        const QObjectList made = context_->children();
        objects_.reset();
        qDeleteAll(made);
        return false;
    });
}

void QtCameraControls::makeCamera() {
    delete objects_->camera;
    objects_->camera = new QCamera(objects_->device, context_);
    QCamera* camera = objects_->camera;
    QObject::connect(camera, &QCamera::activeChanged, context_,
                     [this](bool active) { events_->cameraActive(active); });
    QObject::connect(camera, &QCamera::errorOccurred, context_,
                     [this](QCamera::Error error, const QString& text) {
                         events_->cameraFailed(errorOf(error), text);
                     });
    objects_->session->setCamera(camera);
}

void QtCameraControls::setActive(bool active) {
    onThread([this, active] {
        if (!objects_) return;
        if (active && objects_->stale && objects_->present) {
            makeCamera();
            objects_->stale = false;
        }
        objects_->camera->setActive(active);
    });
}

int QtCameraControls::capture() {
    return onThread([this] { return objects_ ? objects_->capture->capture() : -1; });
}

TorchState QtCameraControls::torch() const {
    return onThread([this] {
        if (!objects_) return TorchState{};
        const QCamera& camera = *objects_->camera;
        return TorchState{camera.isTorchModeSupported(QCamera::TorchOn),
                          camera.torchMode() == QCamera::TorchOn};
    });
}

bool QtCameraControls::setTorch(bool on) {
    return onThread([this, on] {
        if (!objects_) return false;
        const QCamera::TorchMode mode = on ? QCamera::TorchOn : QCamera::TorchOff;
        objects_->camera->setTorchMode(mode);
        return objects_->camera->torchMode() == mode;
    });
}

bool QtCameraControls::setZoom(double factor) {
    return onThread([this, factor] {
        if (!objects_) return false;
        QCamera& camera = *objects_->camera;
        if (factor < camera.minimumZoomFactor() || factor > camera.maximumZoomFactor()) {
            return false;
        }
        camera.setZoomFactor(float(factor));
        return true;
    });
}

}  // namespace cartavo::platform
