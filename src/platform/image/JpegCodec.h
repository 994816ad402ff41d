#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/image/RgbImage.h"

namespace cartavo::platform {

/// JPEG decoding and encoding through libjpeg-turbo's TurboJPEG API. Decoding can scale by the
/// DCT (1/8 steps down to 1/8), which makes a large photo small while it is decoded instead of
/// after. Every function makes its own TurboJPEG instance, so all are safe from any thread. No
/// function throws except std::bad_alloc; a file that libjpeg finds damaged in any way, a
/// warning included (a truncated file, say), fails: half a photo is never taken for a photo.
struct JpegCodec {
    struct Header {
        int32_t width = 0;
        int32_t height = 0;
    };
    struct Scale {
        int32_t num = 1;
        int32_t denom = 1;
        bool operator==(const Scale&) const = default;
    };

    [[nodiscard]] static bool looksLikeJpeg(std::span<const uint8_t> bytes) noexcept;
    /// The size from the frame header; none when there is no readable header.
    [[nodiscard]] static std::optional<Header> readHeader(std::span<const uint8_t> jpeg);
    /// The smallest scale of the decoder that still gives at least `width` x `height` from a
    /// `sourceWidth` x `sourceHeight` image; 1/1 when none does (the decoder never enlarges).
    [[nodiscard]] static Scale scaleFor(int32_t sourceWidth, int32_t sourceHeight, int32_t width,
                                        int32_t height);
    /// The side at `scale`, as the decoder makes it (rounded up).
    [[nodiscard]] static int32_t scaled(int32_t side, Scale scale) noexcept;
    /// The pixels at `scale` (1/1 for full size); none when the file cannot be decoded whole.
    [[nodiscard]] static std::optional<RgbImage> decode(std::span<const uint8_t> jpeg, Scale scale);
    /// The brightness of each pixel at `scale`, rows top to bottom without padding, decoded
    /// straight from the file's luma (no colour image is made); none when the file cannot be
    /// decoded whole.
    [[nodiscard]] static std::optional<std::vector<uint8_t>> decodeGray(
        std::span<const uint8_t> jpeg, Scale scale);
    /// The image as a baseline JPEG with 4:2:0 chroma at `quality` (1 to 100), without metadata.
    [[nodiscard]] static std::optional<std::vector<uint8_t>> encode(const RgbImage& image,
                                                                    int32_t quality);
};

}  // namespace cartavo::platform
