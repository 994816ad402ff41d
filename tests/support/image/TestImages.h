#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace cartavo::testing {

/// Pixels made and checked by tests, independently of the code under test: rows top to bottom,
/// RGB or RGBA bytes a pixel.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    int channels = 3;
    std::vector<uint8_t> bytes;

    [[nodiscard]] static Picture blank(int32_t width, int32_t height, int channels = 3);
    [[nodiscard]] uint8_t* at(int32_t x, int32_t y);
    [[nodiscard]] const uint8_t* at(int32_t x, int32_t y) const;
    /// The mean colour of the square of side `2 * radius + 1` around (x, y), channel by channel.
    [[nodiscard]] std::array<int, 3> meanAround(int32_t x, int32_t y, int32_t radius) const;
};

/// Four quadrants, upright: red top left, green top right, blue bottom left, yellow bottom right;
/// any turn or mirror of it shows as other colours in the corners.
[[nodiscard]] Picture markedPicture(int32_t width, int32_t height);
/// Smooth gradients with fine texture, which compresses like a photo.
[[nodiscard]] Picture photoLike(int32_t width, int32_t height);

[[nodiscard]] Picture mirroredLeftRight(const Picture& p);
[[nodiscard]] Picture mirroredTopBottom(const Picture& p);
[[nodiscard]] Picture turnedClockwise(const Picture& p);
[[nodiscard]] Picture turnedCounterClockwise(const Picture& p);
[[nodiscard]] Picture turnedHalf(const Picture& p);
/// Mirrored across the diagonal from top left to bottom right.
[[nodiscard]] Picture transposed(const Picture& p);
/// Mirrored across the other diagonal.
[[nodiscard]] Picture transversed(const Picture& p);

/// An RGB picture as a JPEG (TurboJPEG), with full chroma so that colours stay sharp, or with
/// the 4:2:0 chroma of a camera.
[[nodiscard]] std::vector<uint8_t> jpegOf(const Picture& p, int quality = 92,
                                          bool progressive = false, bool cameraChroma = false);
/// The JPEG with an EXIF block that records `orientation`, in either byte order.
[[nodiscard]] std::vector<uint8_t> withExifOrientation(std::vector<uint8_t> jpeg, int orientation,
                                                       bool bigEndian = true);
/// A valid, evenly grey progressive JPEG of any size, a few bytes a block, made without
/// encoding pixels: one scan of DC values, all the same. Decoding it holds the coefficients of
/// the whole image (two bytes a pixel).
[[nodiscard]] std::vector<uint8_t> greyProgressiveJpeg(uint16_t width, uint16_t height);
/// A PNG of an RGB or RGBA picture (libpng), optionally interlaced and with an eXIf chunk.
[[nodiscard]] std::vector<uint8_t> pngOf(const Picture& p, bool interlaced = false,
                                         std::optional<int> exifOrientation = std::nullopt);
/// The PNG with its header claiming another size (checksum kept valid).
[[nodiscard]] std::vector<uint8_t> pngWithDeclaredSize(std::vector<uint8_t> png, uint32_t width,
                                                       uint32_t height);
/// The TIFF-structured EXIF block of an orientation, as a PNG eXIf chunk holds it.
[[nodiscard]] std::vector<uint8_t> exifBlock(int orientation, bool bigEndian);

/// Decodes a JPEG to RGB for checks; none when it is no JPEG.
[[nodiscard]] std::optional<Picture> decodeJpeg(const std::vector<uint8_t>& jpeg);

}  // namespace cartavo::testing
