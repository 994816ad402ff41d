#include "presentation/scanner/Viewfinder.h"

#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

#include "presentation/ScreenRegistry.h"
#include "presentation/scanner/ScannerServices.h"
#include "util/AppLog.h"

namespace cartavo::presentation {

Viewfinder::Viewfinder(QObject* parent) : QObject(parent) {
    refreshTimer_.setInterval(REFRESH_MS);
    connect(&refreshTimer_, &QTimer::timeout, this, &Viewfinder::refresh);
}

Viewfinder::~Viewfinder() {
    leave();
}

void Viewfinder::componentComplete() {
    if (!open_) open_ = ScreenRegistry::of(qmlEngine(this)).services<ScannerServices>()->openCamera;
    complete_ = true;
    if (active_) show();
}

void Viewfinder::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (complete_) active ? show() : leave();
    Q_EMIT activeChanged();
}

void Viewfinder::show() {
    camera_ = open_ ? open_() : nullptr;
    if (!camera_) {
        util::AppLog::log("Viewfinder", [] { return std::string("no camera to show"); });
    } else {
        camera_->start();
    }
    Q_EMIT cameraChanged();
    refresh();
    refreshTimer_.start();
}

void Viewfinder::leave() {
    refreshTimer_.stop();
    auto camera = std::exchange(camera_, nullptr);
    if (camera) {
        // Darkened while the camera is still known, then stopped: both in this order on its queue.
        if (light_) camera->setTorch(false, [](bool) {});
        camera->stop();
    }
    setLightState(false);
    hasTorch_ = false;
    if (camera) Q_EMIT cameraChanged();
}

void Viewfinder::refresh() {
    if (!camera_) {
        setLightState(false);
        return;
    }
    camera_->refresh([self = QPointer(this), camera = camera_.get()](domain::Camera::Reading r) {
        if (Viewfinder* v = self.get(); v != nullptr) v->apply(camera, r);
    });
}

void Viewfinder::capture() {
    if (!camera_) {
        Q_EMIT photoTaken(QByteArray());
        return;
    }
    camera_->takePhoto([self = QPointer(this)](domain::Camera::Photo photo) {
        Viewfinder* v = self.get();
        if (v == nullptr) return;
        const QByteArray bytes = photo ? QByteArray(reinterpret_cast<const char*>(photo->data()),
                                                    qsizetype(photo->size()))
                                       : QByteArray();
        Q_EMIT v->photoTaken(bytes);
        v->refresh();  // the next picture of a folder camera
    });
}

void Viewfinder::setLight(bool on) {
    if (!camera_ || !hasTorch_) return;
    camera_->setTorch(on, [self = QPointer(this), camera = camera_.get()](bool lit) {
        if (Viewfinder* v = self.get(); v != nullptr) v->apply(camera, lit);
    });
}

void Viewfinder::apply(const domain::Camera* from, const domain::Camera::Reading& reading) {
    if (from != camera_.get()) return;  // a camera shown before
    setHasTorch(reading.hasTorch);
    setLightState(reading.torchLit);
    // A path becomes a file address, whatever characters its names hold.
    const QString address = QString::fromStdString(reading.previewAddress);
    const QString preview =
        address.startsWith('/') ? QUrl::fromLocalFile(address).toString() : address;
    if (preview != preview_) {
        preview_ = preview;
        Q_EMIT previewAddressChanged();
    }
}

void Viewfinder::apply(const domain::Camera* from, bool lit) {
    if (from == camera_.get()) setLightState(lit);
}

void Viewfinder::setHasTorch(bool hasTorch) {
    if (hasTorch == hasTorch_) return;
    hasTorch_ = hasTorch;
    Q_EMIT cameraChanged();
}

void Viewfinder::setLightState(bool on) {
    if (on == light_) return;
    light_ = on;
    Q_EMIT lightOnChanged();
}

}  // namespace cartavo::presentation
