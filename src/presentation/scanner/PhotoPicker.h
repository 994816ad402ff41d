#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <functional>

#include "presentation/scanner/ScannerUseCases.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// Loads the photo a file dialog chose, as the camera would hand it on: `loading` at once, then
/// exactly one of `picked` with JPEG bytes bounded by the engine's library-photo normaliser
/// (ScannerServices; long edge 2048 px at quality 90), `unreadable` when the file gives no
/// bytes, `tooLarge` for a file of more than MAX_PHOTO_BYTES (not read at all), or
/// `notDecodable` when the normaliser refuses the bytes (no JPEG or PNG it can decode). The file
/// is read and normalised on a worker; the signals come on the GUI thread. Leaving (the object
/// going) drops a load in flight, and nothing more is signalled.
class PhotoPicker : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    /// Far above any camera's photo (a 100-megapixel JPEG at top quality is some 50 MB), and small
    /// enough that the copies made on the way to the normaliser stay within a few hundred MB.
    static constexpr qint64 MAX_PHOTO_BYTES = 64LL * 1024 * 1024;

    explicit PhotoPicker(QObject* parent = nullptr);
    ~PhotoPicker() override;

    Q_INVOKABLE void load(const QUrl& file);

    void setServices(util::MainDispatcher& main,
                     std::function<PhotoBytes(const PhotoBytes&)> normalize);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void loading();
    void picked(const QByteArray& bytes);
    void unreadable();
    void notDecodable();
    /// The limit in whole megabytes (MiB).
    void tooLarge(int megabytes);

private:
    enum class Outcome { Picked, Unreadable, NotDecodable, TooLarge };

    util::MainDispatcher* main_ = nullptr;
    std::function<PhotoBytes(const PhotoBytes&)> normalize_;
    util::TaskScope scope_;
};

}  // namespace cartavo::presentation
