#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/camera/CameraControls.h"

namespace cartavo::platform {

/// The newest preview frame of each open Qt camera, which the viewfinder shows through the image
/// provider "camera" (`image://camera/<feed>/<frame>`): the frame number changes the address,
/// so the picture is fetched again when the camera has a new one.
///
/// Threads: any. A frame is kept as the camera gave it (PreviewFrame) and turned into pixels only
/// when the picture is asked for, so a camera's 30 frames a second cost a handle each.
class CameraPreviews {
public:
    static constexpr const char* PROVIDER = "camera";

    /// One camera's frames; it leaves the registry when the last holder lets it go.
    class Feed {
    public:
        explicit Feed(uint64_t key) : key_(key) {}
        void push(std::shared_ptr<const PreviewFrame> frame);
        /// Drops the frame shown (the camera stopped or went away): the address is empty then.
        void clear();
        /// The address of the newest frame; empty before the first one.
        [[nodiscard]] std::string address() const;
        [[nodiscard]] QImage image() const;

    private:
        const uint64_t key_;
        mutable std::mutex mutex_;
        std::shared_ptr<const PreviewFrame> frame_;
        uint64_t serial_ = 0;
    };

    /// A new feed with a key of its own.
    [[nodiscard]] static std::shared_ptr<Feed> open();
    /// The picture of an address's path ("<feed>/<frame>"); a null image when the feed is gone or
    /// has no frame.
    [[nodiscard]] static QImage imageFor(const QString& id);
};

}  // namespace cartavo::platform
