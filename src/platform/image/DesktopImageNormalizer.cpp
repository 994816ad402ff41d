#include "platform/image/DesktopImageNormalizer.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "data/image/ImageSizing.h"
#include "data/image/UnreadablePhotoException.h"
#include "platform/image/AreaResampler.h"
#include "platform/image/ExifOrientation.h"
#include "platform/image/JpegCodec.h"
#include "platform/image/PngDecoder.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/RunOn.h"

namespace cartavo::platform {
namespace {

using data::ImageSizing;

// The output size in stored orientation, for an image of `width` x `height` as stored.
ImageSizing::Size storedTarget(int32_t width, int32_t height, int orientation, int32_t limit) {
    const bool swap = ExifOrientation::swapsSides(orientation);
    const auto shown = ImageSizing::targetSize(swap ? height : width, swap ? width : height, limit);
    return swap ? ImageSizing::Size{shown.height, shown.width} : shown;
}

RgbImage scaled(RgbImage image, ImageSizing::Size target) {
    if (image.width == target.width && image.height == target.height) return image;
    AreaResampler resampler(image.width, image.height, target.width, target.height);
    for (int32_t y = 0; y < image.height; ++y) {
        if (y % 64 == 0) util::checkCancelled();
        resampler.push(image.row(y));
    }
    return resampler.finish();
}

std::optional<RgbImage> fromJpeg(const std::vector<uint8_t>& bytes, int32_t limit,
                                 int64_t maxPixels, int& orientation) {
    const auto header = JpegCodec::readHeader(bytes);
    if (!header || static_cast<int64_t>(header->width) * header->height > maxPixels) {
        return std::nullopt;
    }
    orientation = ExifOrientation::ofJpeg(bytes);
    const auto target = storedTarget(header->width, header->height, orientation, limit);
    const auto scale =
        JpegCodec::scaleFor(header->width, header->height, target.width, target.height);
    auto decoded = JpegCodec::decode(bytes, scale);
    if (!decoded) return std::nullopt;
    util::checkCancelled();
    return scaled(std::move(*decoded), target);
}

// Feeds the decoded rows into the scaler, refusing a file of too many pixels before any of its
// rows is decoded.
class ScaledRows final : public PngDecoder::Rows {
public:
    ScaledRows(int32_t limit, int64_t maxPixels) : limit_(limit), maxPixels_(maxPixels) {}

    bool start(const PngDecoder::Info& info) override {
        if (static_cast<int64_t>(info.width) * info.height > maxPixels_) return false;
        orientation_ = info.orientation;
        const auto target = storedTarget(info.width, info.height, info.orientation, limit_);
        resampler_.emplace(info.width, info.height, target.width, target.height);
        return true;
    }
    void row(const uint8_t* rgb) override {
        if (rows_++ % 64 == 0) util::checkCancelled();
        resampler_->push(rgb);
    }
    [[nodiscard]] RgbImage finish() { return resampler_->finish(); }
    [[nodiscard]] int orientation() const noexcept { return orientation_; }

private:
    int32_t limit_;
    int64_t maxPixels_;
    int orientation_ = ExifOrientation::UPRIGHT;
    int64_t rows_ = 0;
    std::optional<AreaResampler> resampler_;
};

std::optional<RgbImage> fromPng(const std::vector<uint8_t>& bytes, int32_t limit, int64_t maxPixels,
                                int& orientation) {
    ScaledRows rows(limit, maxPixels);
    if (!PngDecoder::decode(bytes, rows)) return std::nullopt;
    orientation = rows.orientation();
    return rows.finish();
}

}  // namespace

DesktopImageNormalizer::DesktopImageNormalizer(int32_t maxLongEdgePx, int32_t jpegQuality,
                                               util::Dispatcher& work, int64_t maxPixels)
    : maxLongEdgePx_(maxLongEdgePx),
      jpegQuality_(jpegQuality),
      work_(work),
      maxPixels_(maxPixels) {}

std::vector<uint8_t> DesktopImageNormalizer::normalize(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) throw data::UnreadablePhotoException("no bytes");
    std::vector<uint8_t> result = util::runOn(work_, [&] { return process(bytes); });
    if (result.empty()) {
        throw data::UnreadablePhotoException("not a JPEG or PNG photo this normaliser can decode ("
                                             + std::to_string(bytes.size()) + " bytes)");
    }
    return result;
}

std::vector<uint8_t> DesktopImageNormalizer::process(const std::vector<uint8_t>& bytes) const {
    return util::orFallback(
        [&] {
            int orientation = ExifOrientation::UPRIGHT;
            std::optional<RgbImage> image;
            if (JpegCodec::looksLikeJpeg(bytes)) {
                image = fromJpeg(bytes, maxLongEdgePx_, maxPixels_, orientation);
            } else if (PngDecoder::looksLikePng(bytes)) {
                image = fromPng(bytes, maxLongEdgePx_, maxPixels_, orientation);
            }
            if (!image) return std::vector<uint8_t>();
            util::checkCancelled();
            const RgbImage shown = ExifOrientation::upright(std::move(*image), orientation);
            return JpegCodec::encode(shown, jpegQuality_).value_or(std::vector<uint8_t>());
        },
        std::vector<uint8_t>());
}

std::unique_ptr<data::ImageNormalizer> createImageNormalizer(int32_t maxLongEdgePx,
                                                             int32_t jpegQuality) {
    return std::make_unique<DesktopImageNormalizer>(maxLongEdgePx, jpegQuality,
                                                    util::Dispatchers::background());
}

}  // namespace cartavo::platform
