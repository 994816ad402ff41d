#include "platform/image/JpegCodec.h"

#include <turbojpeg.h>
#include <algorithm>
#include <memory>

namespace cartavo::platform {
namespace {

struct Destroy {
    void operator()(void* handle) const noexcept { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, Destroy>;

// Stop at the first warning rather than decode the rest of a damaged file; a progressive file
// with an absurd number of scans (which can keep the decoder busy for minutes) is refused.
constexpr int DECODE_FLAGS = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

}  // namespace

bool JpegCodec::looksLikeJpeg(std::span<const uint8_t> bytes) noexcept {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<JpegCodec::Header> JpegCodec::readHeader(std::span<const uint8_t> jpeg) {
    const Handle handle(tjInitDecompress());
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
    if (width < 1 || height < 1) return std::nullopt;
    return Header{width, height};
}

int32_t JpegCodec::scaled(int32_t side, Scale scale) noexcept {
    const tjscalingfactor factor{scale.num, scale.denom};
    return static_cast<int32_t>(TJSCALED(static_cast<int64_t>(side), factor));
}

JpegCodec::Scale JpegCodec::scaleFor(int32_t sourceWidth, int32_t sourceHeight, int32_t width,
                                     int32_t height) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    Scale best;
    int64_t bestPixels = static_cast<int64_t>(sourceWidth) * sourceHeight;
    for (int i = 0; factors != nullptr && i < count; ++i) {
        const Scale scale{factors[i].num, factors[i].denom};
        if (scale.num >= scale.denom) continue;
        const int32_t w = scaled(sourceWidth, scale);
        const int32_t h = scaled(sourceHeight, scale);
        const int64_t pixels = static_cast<int64_t>(w) * h;
        if (w >= width && h >= height && pixels < bestPixels) {
            best = scale;
            bestPixels = pixels;
        }
    }
    return best;
}

std::optional<RgbImage> JpegCodec::decode(std::span<const uint8_t> jpeg, Scale scale) {
    const auto header = readHeader(jpeg);
    if (!header) return std::nullopt;
    const Handle handle(tjInitDecompress());
    if (!handle) return std::nullopt;
    RgbImage image = RgbImage::blank(scaled(header->width, scale), scaled(header->height, scale));
    if (tjDecompress2(handle.get(), jpeg.data(), jpeg.size(), image.pixels.data(), image.width, 0,
                      image.height, TJPF_RGB, DECODE_FLAGS)
        != 0) {
        return std::nullopt;
    }
    return image;
}

std::optional<std::vector<uint8_t>> JpegCodec::decodeGray(std::span<const uint8_t> jpeg,
                                                          Scale scale) {
    const auto header = readHeader(jpeg);
    if (!header) return std::nullopt;
    const Handle handle(tjInitDecompress());
    if (!handle) return std::nullopt;
    const int32_t width = scaled(header->width, scale);
    const int32_t height = scaled(header->height, scale);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (tjDecompress2(handle.get(), jpeg.data(), jpeg.size(), pixels.data(), width, 0, height,
                      TJPF_GRAY, DECODE_FLAGS)
        != 0) {
        return std::nullopt;
    }
    return pixels;
}

std::optional<std::vector<uint8_t>> JpegCodec::encode(const RgbImage& image, int32_t quality) {
    const Handle handle(tjInitCompress());
    if (!handle || image.width < 1 || image.height < 1) return std::nullopt;
    unsigned long size = tjBufSize(image.width, image.height, TJSAMP_420);
    std::vector<uint8_t> jpeg(size);
    unsigned char* into = jpeg.data();
    if (tjCompress2(handle.get(), image.pixels.data(), image.width, 0, image.height, TJPF_RGB,
                    &into, &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_NOREALLOC)
        != 0) {
        return std::nullopt;
    }
    jpeg.resize(size);
    return jpeg;
}

}  // namespace cartavo::platform
