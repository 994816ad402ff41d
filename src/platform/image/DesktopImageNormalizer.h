#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/image/ImageNormalizer.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::platform {

/// The photo normaliser of the desktop: JPEG (libjpeg-turbo) and PNG (libpng) in, JPEG out,
/// with the EXIF orientation applied (all eight), the long edge brought to at most
/// `maxLongEdgePx` by area averaging, and the output encoded at `jpegQuality` percent without
/// metadata. A JPEG is decoded at the smallest DCT scale that still covers the target size, and
/// a PNG row by row into the scaler, so memory follows the output rather than the input. Images
/// of more than `maxPixels` pixels are refused (data::UnreadablePhotoException), as are bytes
/// that are no JPEG or PNG and files damaged or cut short.
///
/// Thread contract: as data::ImageNormalizer. The work runs on `work` (the background pool in
/// the app) while the caller blocks, so that no more photos are decoded at once than the pool
/// has threads; never call it from a thread of `work` itself, which could leave the pool waiting
/// for itself. The caller's cancellation cancels the work between its steps (decoding and
/// encoding themselves run to their end).
class DesktopImageNormalizer final : public data::ImageNormalizer {
public:
    /// Far above any camera's photo, far below what would exhaust memory: a JPEG of this size
    /// needs some hundreds of megabytes while it is decoded.
    static constexpr int64_t DEFAULT_MAX_PIXELS = 120'000'000;

    DesktopImageNormalizer(int32_t maxLongEdgePx, int32_t jpegQuality, util::Dispatcher& work,
                           int64_t maxPixels = DEFAULT_MAX_PIXELS);

    std::vector<uint8_t> normalize(const std::vector<uint8_t>& bytes) override;

private:
    // On the worker: the normalised photo, or an empty array when it cannot be made.
    [[nodiscard]] std::vector<uint8_t> process(const std::vector<uint8_t>& bytes) const;

    const int32_t maxLongEdgePx_;
    const int32_t jpegQuality_;
    util::Dispatcher& work_;
    const int64_t maxPixels_;
};

/// A normaliser at these settings on the background pool: the app's three are 720/80 (stored
/// scan photos), 1280/85 (recognition) and 2048/90 (photos picked from the library).
[[nodiscard]] std::unique_ptr<data::ImageNormalizer> createImageNormalizer(int32_t maxLongEdgePx,
                                                                           int32_t jpegQuality);

}  // namespace cartavo::platform
