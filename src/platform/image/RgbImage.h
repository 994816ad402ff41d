#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cartavo::platform {

/// Decoded pixels: rows top to bottom, three bytes (red, green, blue) a pixel, no padding.
struct RgbImage {
    static constexpr int32_t CHANNELS = 3;

    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;

    [[nodiscard]] static RgbImage blank(int32_t width, int32_t height) {
        return {width, height,
                std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height)
                                     * CHANNELS)};
    }
    [[nodiscard]] size_t rowBytes() const noexcept { return static_cast<size_t>(width) * CHANNELS; }
    [[nodiscard]] uint8_t* row(int32_t y) noexcept {
        return pixels.data() + static_cast<size_t>(y) * rowBytes();
    }
    [[nodiscard]] const uint8_t* row(int32_t y) const noexcept {
        return pixels.data() + static_cast<size_t>(y) * rowBytes();
    }
};

}  // namespace cartavo::platform
