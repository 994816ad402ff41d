#include "platform/image/ExifOrientation.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cartavo::platform {
namespace {

constexpr uint16_t ORIENTATION_TAG = 0x0112;
constexpr uint16_t TYPE_SHORT = 3;
constexpr uint16_t TYPE_LONG = 4;
constexpr uint8_t EXIF_PREFIX[] = {'E', 'x', 'i', 'f', 0, 0};

// Reads the TIFF structure in its byte order; every read is checked against the block's end.
class TiffReader {
public:
    TiffReader(std::span<const uint8_t> block, bool bigEndian) : block_(block), big_(bigEndian) {}
    [[nodiscard]] bool has(size_t at, size_t count) const {
        return at <= block_.size() && count <= block_.size() - at;
    }
    [[nodiscard]] uint32_t u16(size_t at) const {
        const uint32_t a = block_[at];
        const uint32_t b = block_[at + 1];
        return big_ ? (a << 8 | b) : (b << 8 | a);
    }
    [[nodiscard]] uint32_t u32(size_t at) const {
        const uint32_t high = u16(big_ ? at : at + 2);
        const uint32_t low = u16(big_ ? at + 2 : at);
        return high << 16 | low;
    }

private:
    std::span<const uint8_t> block_;
    bool big_;
};

int valid(uint32_t orientation) {
    return orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation)
                                                : ExifOrientation::UPRIGHT;
}

}  // namespace

int ExifOrientation::ofExif(std::span<const uint8_t> exif) noexcept {
    if (exif.size() >= sizeof EXIF_PREFIX
        && std::memcmp(exif.data(), EXIF_PREFIX, sizeof EXIF_PREFIX) == 0) {
        exif = exif.subspan(sizeof EXIF_PREFIX);
    }
    if (exif.size() < 8) return UPRIGHT;
    bool bigEndian = false;
    if (exif[0] == 'M' && exif[1] == 'M') {
        bigEndian = true;
    } else if (exif[0] != 'I' || exif[1] != 'I') {
        return UPRIGHT;
    }
    const TiffReader tiff(exif, bigEndian);
    if (tiff.u16(2) != 42) return UPRIGHT;
    const size_t directory = tiff.u32(4);
    if (!tiff.has(directory, 2)) return UPRIGHT;
    const size_t entries = tiff.u16(directory);
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + i * 12;
        if (!tiff.has(entry, 12)) return UPRIGHT;
        if (tiff.u16(entry) != ORIENTATION_TAG) continue;
        const uint32_t type = tiff.u16(entry + 2);
        if (tiff.u32(entry + 4) < 1) return UPRIGHT;
        if (type == TYPE_SHORT) return valid(tiff.u16(entry + 8));
        if (type == TYPE_LONG) return valid(tiff.u32(entry + 8));
        return UPRIGHT;
    }
    return UPRIGHT;
}

int ExifOrientation::ofJpeg(std::span<const uint8_t> jpeg) noexcept {
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return UPRIGHT;
    size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF) return UPRIGHT;
        const uint8_t marker = jpeg[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return UPRIGHT;  // image data: no more metadata
        const size_t length = static_cast<size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (length < 2 || at + 2 + length > jpeg.size()) return UPRIGHT;
        const auto body = jpeg.subspan(at + 4, length - 2);
        if (marker == 0xE1 && body.size() >= sizeof EXIF_PREFIX
            && std::memcmp(body.data(), EXIF_PREFIX, sizeof EXIF_PREFIX) == 0) {
            return ofExif(body);
        }
        at += 2 + length;
    }
    return UPRIGHT;
}

RgbImage ExifOrientation::upright(RgbImage stored, int orientation) {
    if (orientation < 2 || orientation > 8) return stored;
    const int32_t w = stored.width;
    const int32_t h = stored.height;
    RgbImage shown = swapsSides(orientation) ? RgbImage::blank(h, w) : RgbImage::blank(w, h);
    for (int32_t y = 0; y < shown.height; ++y) {
        uint8_t* out = shown.row(y);
        for (int32_t x = 0; x < shown.width; ++x, out += RgbImage::CHANNELS) {
            // The stored pixel shown at (x, y).
            int32_t sx = x;
            int32_t sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x, sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y, sy = x; break;
                case 6: sx = y, sy = h - 1 - x; break;
                case 7: sx = w - 1 - y, sy = h - 1 - x; break;
                case 8: sx = w - 1 - y, sy = x; break;
                default: break;
            }
            std::copy_n(stored.row(sy) + static_cast<size_t>(sx) * RgbImage::CHANNELS,
                        RgbImage::CHANNELS, out);
        }
    }
    return shown;
}

}  // namespace cartavo::platform
