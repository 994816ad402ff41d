#pragma once

#include <QQuickImageProvider>
#include <QString>
#include <QUrl>
#include <memory>

#include "presentation/components/ImageFetcher.h"
#include "presentation/components/ImageMemoryCache.h"

class QQmlEngine;

namespace cartavo::presentation {

/// The app's image loader: a QML image provider (`image://loader/...`, made by
/// imageSourceFor) that fetches and decodes pictures off the GUI thread and keeps them in a
/// clearable memory cache. It loads two kinds of address: https addresses, through the fetcher,
/// and local files (a file URL or an absolute path), read from disk. Anything else (http, other
/// schemes, relative paths) is refused without touching the network or the disk, and so is an
/// https address when no fetcher is given. Pictures are turned upright by their orientation tag
/// and scaled down to cover the requested size (never up). A failure leaves the Image empty and
/// says why in its error text.
///
/// Threads: requests come from Qt's image reader thread and run as jobs on the I/O pool; a
/// cancelled request (the Image went away or changed its source) cancels its fetch. Destroying
/// the loader (the engine does) cancels the jobs and waits for them.
class ImageLoader final : public QQuickAsyncImageProvider {
public:
    /// The provider's name in image addresses.
    static constexpr const char* NAME = "loader";

    ImageLoader(std::shared_ptr<const ImageFetcher> fetcher,
                std::shared_ptr<ImageMemoryCache> cache);
    ~ImageLoader() override;

    /// Adds a loader to `engine` (which owns it) and returns its cache. `fetcher` may be null:
    /// then https pictures fail.
    static std::shared_ptr<ImageMemoryCache> install(QQmlEngine& engine,
                                                     std::shared_ptr<const ImageFetcher> fetcher);

    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

    class Core;

private:
    std::unique_ptr<Core> core_;
};

/// The Image source that loads `address` through the loader, or an empty url when the address
/// is neither https nor a local file (such an address never loads).
[[nodiscard]] QUrl imageSourceFor(const QString& address);

}  // namespace cartavo::presentation
