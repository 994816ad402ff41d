#include "presentation/scanner/PhotoPicker.h"

#include <QFile>
#include <QQmlEngine>
#include <exception>
#include <optional>
#include <string>

#include "presentation/components/ComponentServices.h"
#include "presentation/scanner/ScannerServices.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {

namespace {

constexpr std::string_view TAG = "PhotoPicker";

std::optional<PhotoBytes> readPhoto(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        util::AppLog::log(TAG,
                          [&] { return "photo not loaded: " + file.errorString().toStdString(); });
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    if (data.isEmpty()) return std::nullopt;
    return PhotoBytes(data.begin(), data.end());
}

}  // namespace

PhotoPicker::PhotoPicker(QObject* parent)
    : QObject(parent), scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

PhotoPicker::~PhotoPicker() = default;

void PhotoPicker::componentComplete() {
    if (main_ == nullptr) {
        QQmlEngine* engine = qmlEngine(this);
        setServices(ComponentServices::of(engine).main(),
                    ScannerServices::of(engine).parts().normalizeLibraryPhoto);
    }
}

void PhotoPicker::setServices(util::MainDispatcher& main,
                              std::function<PhotoBytes(const PhotoBytes&)> normalize) {
    main_ = &main;
    normalize_ = std::move(normalize);
}

void PhotoPicker::load(const QUrl& file) {
    if (main_ == nullptr) return;
    Q_EMIT loading();
    scope_.launch([this, path = file.isLocalFile() ? file.toLocalFile() : QString()] {
        auto bytes = path.isEmpty() ? std::nullopt : readPhoto(path);
        if (bytes && normalize_) {
            // A photo the normaliser cannot take goes on as it is; recognition decides.
            bytes = util::recoverFailure([&] { return normalize_(*bytes); },
                                         [&](const std::exception&) { return *bytes; });
        }
        scope_.launch(*main_, [this, bytes = std::move(bytes)] {
            if (!bytes) {
                Q_EMIT unreadable();
                return;
            }
            Q_EMIT picked(
                QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())));
        });
    });
}

}  // namespace cartavo::presentation
