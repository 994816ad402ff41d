#include "presentation/components/ImageMemoryCache.h"

namespace cartavo::presentation {
namespace {

std::size_t bytesOf(const QImage& image) {
    return static_cast<std::size_t>(image.sizeInBytes());
}

}  // namespace

std::optional<QImage> ImageMemoryCache::find(const QString& key) {
    std::lock_guard lock(mutex_);
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return std::nullopt;
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->second;
}

void ImageMemoryCache::put(const QString& key, const QImage& image) {
    std::lock_guard lock(mutex_);
    if (const auto found = byKey_.find(key); found != byKey_.end()) forget(found->second);
    const std::size_t bytes = bytesOf(image);
    if (bytes > capacity_) return;
    while (size_ + bytes > capacity_ && !recent_.empty()) forget(std::prev(recent_.end()));
    recent_.emplace_front(key, image);
    byKey_.emplace(key, recent_.begin());
    size_ += bytes;
}

void ImageMemoryCache::clear() {
    std::lock_guard lock(mutex_);
    recent_.clear();
    byKey_.clear();
    size_ = 0;
}

std::size_t ImageMemoryCache::sizeBytes() const {
    std::lock_guard lock(mutex_);
    return size_;
}

std::size_t ImageMemoryCache::count() const {
    std::lock_guard lock(mutex_);
    return recent_.size();
}

void ImageMemoryCache::forget(std::list<Entry>::iterator entry) {
    size_ -= bytesOf(entry->second);
    byKey_.erase(entry->first);
    recent_.erase(entry);
}

}  // namespace cartavo::presentation
