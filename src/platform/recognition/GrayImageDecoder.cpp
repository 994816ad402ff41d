#include "platform/recognition/GrayImageDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstddef>
#include <memory>

namespace cartavo::platform {
namespace {

struct DestroyJpeg {
    void operator()(void* handle) const noexcept { tjDestroy(handle); }
};
using JpegHandle = std::unique_ptr<void, DestroyJpeg>;

bool looksLikeJpeg(std::span<const uint8_t> b) noexcept {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

bool looksLikePng(std::span<const uint8_t> b) noexcept {
    return b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0;
}

bool saneSize(int64_t width, int64_t height, int64_t maxPixels) noexcept {
    return width >= 1 && height >= 1 && width <= GrayImageDecoder::MAX_SIDE
           && height <= GrayImageDecoder::MAX_SIDE && width * height <= maxPixels;
}

// The smallest scale that keeps the long edge at `minLongEdge` or more; 1/1 when none does.
tjscalingfactor scaleFor(int32_t width, int32_t height, int32_t minLongEdge) {
    const int32_t longEdge = width > height ? width : height;
    tjscalingfactor best{1, 1};
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors != nullptr && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num >= f.denom) continue;
        const int64_t edge = TJSCALED(static_cast<int64_t>(longEdge), f);
        if (edge >= minLongEdge && f.num * best.denom < best.num * f.denom) best = f;
    }
    return best;
}

std::optional<GrayImage> decodeJpeg(std::span<const uint8_t> jpeg,
                                    const GrayImageDecoder::Limits& limits) {
    const JpegHandle handle(tjInitDecompress());
    if (!handle) return std::nullopt;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.get(), jpeg.data(), jpeg.size(), &width, &height, &subsampling,
                            &colorspace)
        != 0) {
        return std::nullopt;
    }
    // TurboJPEG turns CMYK into CMYK only; such a photo (from a print workflow) is not read.
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) return std::nullopt;
    if (!saneSize(width, height, GrayImageDecoder::MAX_SOURCE_PIXELS)) return std::nullopt;
    const tjscalingfactor scale = scaleFor(width, height, limits.minLongEdge);
    GrayImage image{TJSCALED(width, scale), TJSCALED(height, scale), {}};
    if (!saneSize(image.width, image.height, limits.maxPixels)) return std::nullopt;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    // A file damaged part-way still decodes (the rest comes out grey), which can leave a
    // readable label; a progressive file with an absurd number of scans is refused.
    if (tjDecompress2(handle.get(), jpeg.data(), jpeg.size(), image.pixels.data(), image.width, 0,
                      image.height, TJPF_GRAY, TJFLAG_LIMITSCANS)
            != 0
        && tjGetErrorCode(handle.get()) != TJERR_WARNING) {
        return std::nullopt;
    }
    return image;
}

std::optional<GrayImage> decodePng(std::span<const uint8_t> png,
                                   const GrayImageDecoder::Limits& limits) {
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&info, png.data(), png.size()) == 0) return std::nullopt;
    if (!saneSize(info.width, info.height, limits.maxPixels)) {
        png_image_free(&info);
        return std::nullopt;
    }
    info.format = PNG_FORMAT_GRAY;
    GrayImage image{static_cast<int32_t>(info.width), static_cast<int32_t>(info.height), {}};
    image.pixels.resize(static_cast<size_t>(info.width) * info.height);
    // Transparent parts are put on white, as a label would be printed.
    const png_color white{255, 255, 255};
    // Frees libpng's state whether it succeeds or not.
    if (png_image_finish_read(&info, &white, image.pixels.data(), 0, nullptr) == 0) {
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<GrayImage> GrayImageDecoder::decode(std::span<const uint8_t> bytes,
                                                  const Limits& limits) {
    if (looksLikeJpeg(bytes)) return decodeJpeg(bytes, limits);
    if (looksLikePng(bytes)) return decodePng(bytes, limits);
    return std::nullopt;
}

}  // namespace cartavo::platform
