#include "presentation/scanner/PhotoPicker.h"

#include <QFile>
#include <QQmlEngine>
#include <exception>
#include <string>
#include <utility>
#include <variant>

#include "presentation/ScreenRegistry.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/scanner/ScannerServices.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {

namespace {

constexpr std::string_view TAG = "PhotoPicker";

struct TooLarge {};
// The file's bytes, nothing when it gives none, or TooLarge past the limit.
using ReadPhoto = std::variant<std::monostate, PhotoBytes, TooLarge>;

// A larger file is not read at all, and one that grows while it is read not past the limit.
ReadPhoto readPhoto(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        util::AppLog::log(TAG,
                          [&] { return "photo not loaded: " + file.errorString().toStdString(); });
        return std::monostate{};
    }
    if (file.size() > PhotoPicker::MAX_PHOTO_BYTES) return TooLarge{};
    const QByteArray data = file.read(PhotoPicker::MAX_PHOTO_BYTES + 1);
    if (data.size() > PhotoPicker::MAX_PHOTO_BYTES) return TooLarge{};
    if (data.isEmpty()) return std::monostate{};
    return PhotoBytes(data.begin(), data.end());
}

}  // namespace

PhotoPicker::PhotoPicker(QObject* parent)
    : QObject(parent), scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

PhotoPicker::~PhotoPicker() = default;

void PhotoPicker::componentComplete() {
    if (main_ == nullptr) {
        const ScreenRegistry& registry = ScreenRegistry::of(qmlEngine(this));
        setServices(registry.services<ComponentServices>()->mainDispatcher(),
                    registry.services<ScannerServices>()->normalizeLibraryPhoto);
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
        ReadPhoto read = path.isEmpty() ? ReadPhoto() : readPhoto(path);
        Outcome outcome = Outcome::Unreadable;
        PhotoBytes bytes;
        if (std::holds_alternative<TooLarge>(read)) {
            outcome = Outcome::TooLarge;
        } else if (auto* photo = std::get_if<PhotoBytes>(&read)) {
            outcome = Outcome::Picked;
            bytes = std::move(*photo);
            if (normalize_) {
                // A photo the normaliser refuses goes no further: no model is sent its bytes.
                bytes = util::recoverFailure(
                    [&] { return normalize_(bytes); },
                    [&](const std::exception& error) {
                        util::AppLog::log(
                            TAG, [&] { return std::string("photo refused: ") + error.what(); });
                        outcome = Outcome::NotDecodable;
                        return PhotoBytes();
                    });
            }
        }
        scope_.launch(*main_, [this, outcome, bytes = std::move(bytes)] {
            switch (outcome) {
                case Outcome::Picked:
                    Q_EMIT picked(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                             qsizetype(bytes.size())));
                    return;
                case Outcome::Unreadable: Q_EMIT unreadable(); return;
                case Outcome::NotDecodable: Q_EMIT notDecodable(); return;
                case Outcome::TooLarge: Q_EMIT tooLarge(MAX_PHOTO_BYTES / (1024 * 1024)); return;
            }
        });
    });
}

}  // namespace cartavo::presentation
