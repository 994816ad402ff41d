#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/RgbImage.h"

namespace cartavo::platform {

/// The EXIF orientation of a photo (1 to 8: how the stored pixels are to be turned and mirrored
/// to show upright) and its application to decoded pixels. Pure functions, safe from any thread;
/// damaged or missing metadata reads as 1 (upright as stored), never as a failure.
struct ExifOrientation {
    static constexpr int UPRIGHT = 1;

    /// The orientation in the EXIF block (APP1 "Exif") of a JPEG file.
    [[nodiscard]] static int ofJpeg(std::span<const uint8_t> jpeg) noexcept;
    /// The orientation in a TIFF-structured EXIF block (the body of a PNG eXIf chunk, or of a
    /// JPEG APP1 segment after its "Exif\0\0" prefix, which is also accepted here).
    [[nodiscard]] static int ofExif(std::span<const uint8_t> exif) noexcept;
    /// Whether showing the photo swaps its width and height (orientations 5 to 8).
    [[nodiscard]] static bool swapsSides(int orientation) noexcept {
        return orientation >= 5 && orientation <= 8;
    }
    /// The pixels as they are to be shown.
    [[nodiscard]] static RgbImage upright(RgbImage stored, int orientation);
};

}  // namespace cartavo::platform
