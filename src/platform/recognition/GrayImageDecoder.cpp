#include "platform/recognition/GrayImageDecoder.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/image/JpegCodec.h"
#include "platform/image/PngDecoder.h"

namespace cartavo::platform {
namespace {

bool saneSize(int64_t width, int64_t height, int64_t maxPixels) noexcept {
    return width >= 1 && height >= 1 && width <= GrayImageDecoder::MAX_SIDE
           && height <= GrayImageDecoder::MAX_SIDE && width * height <= maxPixels;
}

// Rec. 601 luma in fixed point: grey stays exactly grey.
uint8_t brightness(const uint8_t* rgb) noexcept {
    return static_cast<uint8_t>((rgb[0] * 77 + rgb[1] * 150 + rgb[2] * 29 + 128) >> 8);
}

// The DCT scale that keeps the long edge at `minLongEdge` or more (1/1 for a smaller image).
JpegCodec::Scale scaleFor(int32_t width, int32_t height, int32_t minLongEdge) {
    const int32_t longEdge = std::max(width, height);
    if (longEdge <= minLongEdge) return {};
    const auto shorter = [&](int32_t side) {
        return static_cast<int32_t>(std::max<int64_t>(1, int64_t{side} * minLongEdge / longEdge));
    };
    return JpegCodec::scaleFor(width, height, width == longEdge ? minLongEdge : shorter(width),
                               height == longEdge ? minLongEdge : shorter(height));
}

std::optional<GrayImage> decodeJpeg(std::span<const uint8_t> jpeg,
                                    const GrayImageDecoder::Limits& limits) {
    const auto header = JpegCodec::readHeader(jpeg);
    if (!header || !saneSize(header->width, header->height, GrayImageDecoder::MAX_SOURCE_PIXELS)) {
        return std::nullopt;
    }
    const auto scale = scaleFor(header->width, header->height, limits.minLongEdge);
    if (!saneSize(JpegCodec::scaled(header->width, scale), JpegCodec::scaled(header->height, scale),
                  limits.maxPixels)) {
        return std::nullopt;
    }
    // Straight to brightness: a 12-megapixel photo in colour would take 36 MB more.
    auto pixels = JpegCodec::decodeGray(jpeg, scale);
    if (!pixels) return std::nullopt;
    return GrayImage{JpegCodec::scaled(header->width, scale),
                     JpegCodec::scaled(header->height, scale), std::move(*pixels)};
}

// Turns the decoder's RGB rows into brightness as they come, refusing an image too large before
// any row is decoded.
class GrayRows final : public PngDecoder::Rows {
public:
    explicit GrayRows(int64_t maxPixels) : maxPixels_(maxPixels) {}

    bool start(const PngDecoder::Info& info) override {
        if (!saneSize(info.width, info.height, maxPixels_)) return false;
        image_.width = info.width;
        image_.height = info.height;
        image_.pixels.reserve(static_cast<size_t>(info.width) * static_cast<size_t>(info.height));
        return true;
    }
    void row(const uint8_t* rgb) override {
        for (int32_t x = 0; x < image_.width; ++x) {
            image_.pixels.push_back(brightness(rgb + static_cast<ptrdiff_t>(x) * 3));
        }
    }
    [[nodiscard]] std::optional<GrayImage> finish() {
        const size_t expected =
            static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height);
        if (expected == 0 || image_.pixels.size() != expected) return std::nullopt;
        return std::move(image_);
    }

private:
    int64_t maxPixels_;
    GrayImage image_;
};

}  // namespace

std::optional<GrayImage> GrayImageDecoder::decode(std::span<const uint8_t> bytes,
                                                  const Limits& limits) {
    if (JpegCodec::looksLikeJpeg(bytes)) return decodeJpeg(bytes, limits);
    if (PngDecoder::looksLikePng(bytes)) {
        GrayRows rows(limits.maxPixels);
        if (!PngDecoder::decode(bytes, rows)) return std::nullopt;
        return rows.finish();
    }
    return std::nullopt;
}

void GrayImageDecoder::returnFreedMemory() noexcept {
    malloc_trim(0);
}

void GrayImageDecoder::shareFewAllocationArenas() noexcept {
    mallopt(M_ARENA_MAX, ALLOCATION_ARENAS);
}

}  // namespace cartavo::platform
