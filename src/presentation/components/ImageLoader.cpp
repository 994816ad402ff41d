#include "presentation/components/ImageLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QQmlEngine>
#include <mutex>
#include <stdexcept>

#include "util/AppLog.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {
namespace {

constexpr qint64 MAX_FILE_BYTES = 64LL * 1024 * 1024;

enum class AddressKind { Https, LocalFile, Refused };

AddressKind kindOf(const QString& address) {
    const QUrl url(address);
    if (url.scheme() == QLatin1String("https") && !url.host().isEmpty()) return AddressKind::Https;
    if (url.isLocalFile() || address.startsWith(u'/')) return AddressKind::LocalFile;
    return AddressKind::Refused;
}

QString localPathOf(const QString& address) {
    const QUrl url(address);
    return url.isLocalFile() ? url.toLocalFile() : address;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("can't read the picture file");
    if (file.size() > MAX_FILE_BYTES) throw std::runtime_error("the picture file is too large");
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("can't read the picture file");
    return bytes;
}

// Decodes upright and scaled down so that it still covers `requested` (a zero side is free).
QImage decode(QByteArray bytes, const QSize& requested) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90)) {
        size.transpose();
    }
    if (size.isValid() && (requested.width() > 0 || requested.height() > 0)) {
        const double byWidth =
            requested.width() > 0 ? double(requested.width()) / size.width() : 0.0;
        const double byHeight =
            requested.height() > 0 ? double(requested.height()) / size.height() : 0.0;
        const double scale = std::max(byWidth, byHeight);
        if (scale < 1.0) {
            QSize scaled(std::max(1, qRound(size.width() * scale)),
                         std::max(1, qRound(size.height() * scale)));
            if (reader.transformation() & QImageIOHandler::TransformationRotate90) {
                scaled.transpose();
            }
            reader.setScaledSize(scaled);
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("not a picture: " + reader.errorString().toStdString());
    return image;
}

QString keyOf(const QString& address, const QSize& requested) {
    return QStringLiteral("%1x%2 %3").arg(requested.width()).arg(requested.height()).arg(address);
}

// What a response and its job share; the job only reaches the response through it, and the
// response unhooks itself when Qt deletes it.
struct Exchange {
    std::mutex mutex;
    QQuickImageResponse* response = nullptr;
    QImage image;
    QString error;
    bool announced = false;

    // Qt deletes a response only after its finished signal, which must come exactly once: from
    // the job when it ends, or from a cancellation, whichever is first.
    void announce(const QString& failure) {
        std::lock_guard lock(mutex);
        if (announced) return;
        announced = true;
        if (image.isNull() && error.isEmpty()) error = failure;
        // Emitted under the lock, so the response cannot be deleted meanwhile.
        if (response != nullptr) Q_EMIT response->finished();
    }
};

class LoaderResponse final : public QQuickImageResponse {
public:
    explicit LoaderResponse(std::shared_ptr<Exchange> exchange) : exchange_(std::move(exchange)) {
        std::lock_guard lock(exchange_->mutex);
        exchange_->response = this;
    }
    ~LoaderResponse() override {
        job_.cancel();
        std::lock_guard lock(exchange_->mutex);
        exchange_->response = nullptr;
    }

    void setJob(util::Job job) { job_ = std::move(job); }

    QQuickTextureFactory* textureFactory() const override {
        std::lock_guard lock(exchange_->mutex);
        if (exchange_->image.isNull()) return nullptr;
        return QQuickTextureFactory::textureFactoryForImage(exchange_->image);
    }
    QString errorString() const override {
        std::lock_guard lock(exchange_->mutex);
        return exchange_->error;
    }
    // A job cancelled before it starts never runs, so the cancellation announces the end itself.
    void cancel() override {
        job_.cancel();
        exchange_->announce(QStringLiteral("cancelled"));
    }

private:
    std::shared_ptr<Exchange> exchange_;
    util::Job job_;
};

// The job's outcome, announced when the job ends however it ends.
class Announcement {
public:
    explicit Announcement(std::shared_ptr<Exchange> exchange) : exchange_(std::move(exchange)) {}
    ~Announcement() { exchange_->announce(QStringLiteral("cancelled")); }
    Announcement(const Announcement&) = delete;
    Announcement& operator=(const Announcement&) = delete;

    void succeed(QImage image) {
        std::lock_guard lock(exchange_->mutex);
        if (!exchange_->announced) exchange_->image = std::move(image);
    }
    void fail(const QString& error) {
        std::lock_guard lock(exchange_->mutex);
        if (!exchange_->announced) exchange_->error = error;
    }

private:
    std::shared_ptr<Exchange> exchange_;
};

}  // namespace

class ImageLoader::Core {
public:
    Core(std::shared_ptr<const ImageFetcher> fetcherToUse, std::shared_ptr<ImageMemoryCache> memory)
        : fetcher(std::move(fetcherToUse)),
          cache(std::move(memory)),
          scope(util::TaskScope::supervisor(util::Dispatchers::io())) {}

    void load(const QString& address, const QSize& requested, Announcement& outcome) const {
        const QString key = keyOf(address, requested);
        if (auto kept = cache->find(key)) {
            outcome.succeed(std::move(*kept));
            return;
        }
        QByteArray bytes;
        switch (kindOf(address)) {
            case AddressKind::Refused:
                outcome.fail(QStringLiteral("only https addresses and local files load"));
                return;
            case AddressKind::Https: {
                if (!fetcher) {
                    outcome.fail(QStringLiteral("no network pictures in this build"));
                    return;
                }
                const std::vector<uint8_t> fetched = fetcher->fetch(address.toStdString());
                bytes = QByteArray(reinterpret_cast<const char*>(fetched.data()),
                                   static_cast<qsizetype>(fetched.size()));
                break;
            }
            case AddressKind::LocalFile: bytes = readFile(localPathOf(address)); break;
        }
        util::checkCancelled();
        QImage image = decode(std::move(bytes), requested);
        cache->put(key, image);
        outcome.succeed(std::move(image));
    }

    const std::shared_ptr<const ImageFetcher> fetcher;
    const std::shared_ptr<ImageMemoryCache> cache;
    // Last, so that its jobs end before the rest goes.
    util::TaskScope scope;
};

ImageLoader::ImageLoader(std::shared_ptr<const ImageFetcher> fetcher,
                         std::shared_ptr<ImageMemoryCache> cache)
    : core_(std::make_unique<Core>(std::move(fetcher), std::move(cache))) {}

ImageLoader::~ImageLoader() = default;

std::shared_ptr<ImageMemoryCache> ImageLoader::install(
    QQmlEngine& engine, std::shared_ptr<const ImageFetcher> fetcher) {
    auto cache = std::make_shared<ImageMemoryCache>();
    engine.addImageProvider(QString::fromLatin1(NAME), new ImageLoader(std::move(fetcher), cache));
    return cache;
}

QQuickImageResponse* ImageLoader::requestImageResponse(const QString& id,
                                                       const QSize& requestedSize) {
    const QString address = QUrl::fromPercentEncoding(id.toUtf8());
    auto exchange = std::make_shared<Exchange>();
    auto* response = new LoaderResponse(exchange);
    response->setJob(core_->scope.launch([core = core_.get(), exchange, address, requestedSize] {
        Announcement outcome(exchange);
        try {
            core->load(address, requestedSize, outcome);
        } catch (const std::exception& failure) {
            util::AppLog::log("ImageLoader",
                              [&] { return std::string("failed: ") + failure.what(); });
            outcome.fail(QString::fromUtf8(failure.what()));
        }
    }));
    return response;
}

QUrl imageSourceFor(const QString& address) {
    if (kindOf(address) == AddressKind::Refused) return {};
    return QUrl(QStringLiteral("image://%1/").arg(QLatin1String(ImageLoader::NAME))
                + QString::fromLatin1(QUrl::toPercentEncoding(address)));
}

}  // namespace cartavo::presentation
