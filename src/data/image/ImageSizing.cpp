#include "data/image/ImageSizing.h"

#include <algorithm>
#include <cmath>

namespace cartavo::data {
namespace {

int32_t scaled(int32_t side, double factor) {
    const double rounded = std::floor(static_cast<double>(side) * factor + 0.5);
    return std::max<int32_t>(1, static_cast<int32_t>(rounded));
}

}  // namespace

ImageSizing::Size ImageSizing::targetSize(int32_t width, int32_t height,
                                          int32_t maxLongEdge) noexcept {
    const int32_t longEdge = std::max(width, height);
    if (width < 1 || height < 1 || longEdge <= maxLongEdge) return {width, height};
    // A limit below 1 would give a factor of 0 or less: every side then ends at its minimum.
    const double factor = static_cast<double>(maxLongEdge) / static_cast<double>(longEdge);
    return {scaled(width, factor), scaled(height, factor)};
}

}  // namespace cartavo::data
