#include "platform/camera/CameraPreviews.h"

#include <map>

namespace cartavo::platform {
namespace {

struct Registry {
    std::mutex mutex;
    uint64_t lastKey = 0;
    std::map<uint64_t, std::weak_ptr<CameraPreviews::Feed>> feeds;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void CameraPreviews::Feed::push(std::shared_ptr<const PreviewFrame> frame) {
    if (!frame) return;
    std::lock_guard lock(mutex_);
    frame_ = std::move(frame);
    ++serial_;
}

void CameraPreviews::Feed::clear() {
    std::lock_guard lock(mutex_);
    frame_.reset();
}

std::string CameraPreviews::Feed::address() const {
    std::lock_guard lock(mutex_);
    if (!frame_) return {};
    return std::string("image://") + PROVIDER + "/" + std::to_string(key_) + "/"
           + std::to_string(serial_);
}

QImage CameraPreviews::Feed::image() const {
    std::shared_ptr<const PreviewFrame> frame;
    {
        std::lock_guard lock(mutex_);
        frame = frame_;
    }
    return frame ? frame->image() : QImage();
}

std::shared_ptr<CameraPreviews::Feed> CameraPreviews::open() {
    Registry& all = registry();
    std::lock_guard lock(all.mutex);
    // Feeds of cameras that have gone leave their entries here; drop them as new ones come.
    std::erase_if(all.feeds, [](const auto& entry) { return entry.second.expired(); });
    auto feed = std::make_shared<Feed>(++all.lastKey);
    all.feeds.emplace(all.lastKey, feed);
    return feed;
}

QImage CameraPreviews::imageFor(const QString& id) {
    bool ok = false;
    const uint64_t key = id.section('/', 0, 0).toULongLong(&ok);
    if (!ok) return {};
    std::shared_ptr<Feed> feed;
    {
        Registry& all = registry();
        std::lock_guard lock(all.mutex);
        const auto found = all.feeds.find(key);
        if (found != all.feeds.end()) feed = found->second.lock();
    }
    return feed ? feed->image() : QImage();
}

}  // namespace cartavo::platform
