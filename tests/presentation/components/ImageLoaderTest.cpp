#include "presentation/components/ImageLoader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Signal.h"

namespace cartavo::presentation {
namespace {

std::vector<uint8_t> pngOf(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// Answers every address with one picture and records what it was asked; `hold` makes a fetch
// wait until it is cancelled.
class FakeFetcher final : public ImageFetcher {
public:
    std::vector<uint8_t> fetch(const std::string& address) const override {
        {
            std::lock_guard lock(mutex_);
            addresses_.push_back(address);
        }
        if (hold) {
            util::Signal never;
            never.wait();
        }
        if (fail) throw std::runtime_error("offline");
        return pngOf({400, 600}, Qt::red);
    }
    std::vector<std::string> addresses() const {
        std::lock_guard lock(mutex_);
        return addresses_;
    }

    std::atomic<bool> hold{false};
    std::atomic<bool> fail{false};

private:
    mutable std::mutex mutex_;
    mutable std::vector<std::string> addresses_;
};

struct Loaded {
    QImage image;
    QString error;
};

// Asks the loader as Qt's image reader would and waits for the response to finish.
Loaded request(ImageLoader& loader, const QString& address, QSize size = {}) {
    const QUrl source = imageSourceFor(address);
    // The id is what follows "image://loader/", as Qt hands it over.
    const QString id = source.isEmpty()
                           ? QString(QUrl::toPercentEncoding(address))
                           : source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    std::unique_ptr<QQuickImageResponse> response(loader.requestImageResponse(id, size));
    // The job may finish before anyone could connect to `finished` (Qt's reader checks a private
    // flag for that); a response that has ended has either a picture or a reason.
    Loaded out;
    const bool ended = QTest::qWaitFor(
        [&] {
            std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
            if (texture) out.image = texture->image();
            out.error = response->errorString();
            return !out.image.isNull() || !out.error.isEmpty();
        },
        5000);
    EXPECT_TRUE(ended) << address.toStdString();
    return out;
}

TEST(ImageLoaderTest, SourcesOnlyForHttpsAndLocalFiles) {
    struct Case {
        const char* address;
        bool loads;
    } const cases[] = {
        {"https://images.igdb.com/igdb/image/upload/t_cover_small/co1abc.jpg", true},
        {"file:///home/user/.local/share/cartavo/photos/scan 1.jpg", true},
        {"/home/user/photo.jpg", true},
        {"http://images.igdb.com/igdb/image/upload/t_cover_small/co1abc.jpg", false},
        {"HTTPS://images.igdb.com/a.jpg", true},  // schemes are case-insensitive
        {"https:///no-host.jpg", false},
        {"ftp://example.com/a.jpg", false},
        {"javascript:alert(1)", false},
        {"photos/relative.jpg", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!imageSourceFor(QString::fromUtf8(c.address)).isEmpty(), c.loads) << c.address;
    }
}

TEST(ImageLoaderTest, HttpsPicturesComeThroughTheFetcherOnceAndThenFromMemory) {
    auto fetcher = std::make_shared<FakeFetcher>();
    auto cache = std::make_shared<ImageMemoryCache>();
    ImageLoader loader(fetcher, cache);
    const QString cover =
        QStringLiteral("https://images.igdb.com/igdb/image/upload/t_cover_small/co1.jpg?x=1&y=%41");

    const Loaded first = request(loader, cover, QSize(100, 100));
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    // Scaled down to cover 100 by 100, keeping its shape.
    EXPECT_EQ(first.image.size(), QSize(100, 150));
    EXPECT_EQ(fetcher->addresses(), std::vector<std::string>{cover.toStdString()});

    const Loaded again = request(loader, cover, QSize(100, 100));
    EXPECT_EQ(again.image.size(), QSize(100, 150));
    EXPECT_EQ(fetcher->addresses().size(), 1u);

    cache->clear();
    (void)request(loader, cover, QSize(100, 100));
    EXPECT_EQ(fetcher->addresses().size(), 2u);
}

TEST(ImageLoaderTest, RefusedAddressesTouchNeitherNetworkNorDisk) {
    auto fetcher = std::make_shared<FakeFetcher>();
    ImageLoader loader(fetcher, std::make_shared<ImageMemoryCache>());
    for (const char* address : {"http://images.igdb.com/a.jpg", "ftp://host/a.jpg", "a.jpg"}) {
        const Loaded loaded = request(loader, QString::fromLatin1(address));
        EXPECT_TRUE(loaded.image.isNull()) << address;
        EXPECT_FALSE(loaded.error.isEmpty()) << address;
    }
    EXPECT_TRUE(fetcher->addresses().empty());
}

TEST(ImageLoaderTest, FailuresLeaveTheImageEmptyWithAReason) {
    auto fetcher = std::make_shared<FakeFetcher>();
    fetcher->fail = true;
    ImageLoader loader(fetcher, std::make_shared<ImageMemoryCache>());
    const Loaded offline = request(loader, QStringLiteral("https://images.igdb.com/a.jpg"));
    EXPECT_TRUE(offline.image.isNull());
    EXPECT_EQ(offline.error, QStringLiteral("offline"));

    ImageLoader withoutNetwork(nullptr, std::make_shared<ImageMemoryCache>());
    EXPECT_FALSE(
        request(withoutNetwork, QStringLiteral("https://images.igdb.com/a.jpg")).error.isEmpty());

    QTemporaryDir dir;
    const QString notAPicture = dir.filePath(QStringLiteral("notes.jpg"));
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a jpeg");
    file.close();
    const Loaded broken = request(withoutNetwork, notAPicture);
    EXPECT_TRUE(broken.image.isNull());
    EXPECT_FALSE(broken.error.isEmpty());
    EXPECT_FALSE(
        request(withoutNetwork, dir.filePath(QStringLiteral("missing.jpg"))).error.isEmpty());
}

TEST(ImageLoaderTest, LocalPhotosLoadFromFileUrlsAndPaths) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan photo.jpg"));
    QImage photo(64, 32, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    ASSERT_TRUE(photo.save(path, "JPEG"));
    ImageLoader loader(nullptr, std::make_shared<ImageMemoryCache>());

    EXPECT_EQ(request(loader, QUrl::fromLocalFile(path).toString()).image.size(), QSize(64, 32));
    EXPECT_EQ(request(loader, path).image.size(), QSize(64, 32));
    // Never scaled up.
    EXPECT_EQ(request(loader, path, QSize(200, 200)).image.size(), QSize(64, 32));
}

TEST(ImageLoaderTest, CancellingARequestCancelsItsFetch) {
    auto fetcher = std::make_shared<FakeFetcher>();
    fetcher->hold = true;
    ImageLoader loader(fetcher, std::make_shared<ImageMemoryCache>());
    const QUrl source = imageSourceFor(QStringLiteral("https://images.igdb.com/slow.jpg"));
    std::unique_ptr<QQuickImageResponse> response(loader.requestImageResponse(
        source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1), {}));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fetcher->addresses().empty(); }, 5000));
    response->cancel();
    // A cancelled response still finishes, once, so that Qt can let it go.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(response->textureFactory() == nullptr);
    EXPECT_EQ(response->errorString(), QStringLiteral("cancelled"));

    // Cancelled before its job ran: it finishes all the same.
    std::unique_ptr<QQuickImageResponse> early(loader.requestImageResponse(
        source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1), {}));
    QSignalSpy earlyFinished(early.get(), &QQuickImageResponse::finished);
    early->cancel();
    EXPECT_EQ(earlyFinished.count(), 1);
}

TEST(ImageMemoryCacheTest, ForgetsThePicturesUsedLongestAgoBeyondItsSize) {
    QImage picture(10, 10, QImage::Format_RGB32);  // 400 bytes
    ImageMemoryCache cache(1000);
    cache.put("a", picture);
    cache.put("b", picture);
    ASSERT_TRUE(cache.find("a").has_value());  // a is now the most recent
    cache.put("c", picture);
    EXPECT_TRUE(cache.find("a").has_value());
    EXPECT_FALSE(cache.find("b").has_value());
    EXPECT_TRUE(cache.find("c").has_value());
    EXPECT_EQ(cache.sizeBytes(), 800u);

    cache.put("c", QImage(5, 5, QImage::Format_RGB32));  // replaced, not added
    EXPECT_EQ(cache.count(), 2u);
    cache.put("huge", QImage(100, 100, QImage::Format_RGB32));
    EXPECT_FALSE(cache.find("huge").has_value());
    cache.clear();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.sizeBytes(), 0u);
}

}  // namespace
}  // namespace cartavo::presentation
