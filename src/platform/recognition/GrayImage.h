#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cartavo::platform {

/// Decoded pixels as the readers take them: rows top to bottom, one byte of brightness a pixel,
/// no padding.
struct GrayImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace cartavo::platform
