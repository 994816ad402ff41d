#pragma once

#include <QImage>
#include <QString>
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace cartavo::presentation {

/// The image loader's memory of decoded pictures, by key, up to a total size in bytes: adding
/// beyond it forgets the pictures used longest ago. The composition root clears it when the app
/// goes to the background or memory runs short. Thread-safe; every member returns at once.
class ImageMemoryCache {
public:
    static constexpr std::size_t DEFAULT_CAPACITY_BYTES = 48u * 1024u * 1024u;

    explicit ImageMemoryCache(std::size_t capacityBytes = DEFAULT_CAPACITY_BYTES)
        : capacity_(capacityBytes) {}

    /// The picture kept under `key`, which then counts as just used.
    [[nodiscard]] std::optional<QImage> find(const QString& key);
    /// Keeps `image` under `key`, replacing what was there. A picture larger than the whole
    /// capacity is not kept.
    void put(const QString& key, const QImage& image);
    /// Forgets every picture.
    void clear();

    [[nodiscard]] std::size_t sizeBytes() const;
    [[nodiscard]] std::size_t count() const;

private:
    using Entry = std::pair<QString, QImage>;

    void forget(std::list<Entry>::iterator entry);

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<QString, std::list<Entry>::iterator> byKey_;
    std::size_t size_ = 0;
};

}  // namespace cartavo::presentation
