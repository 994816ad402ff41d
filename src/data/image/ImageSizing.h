#pragma once

#include <cstdint>

namespace cartavo::data {

/// The sizing rule of the photo normalisers: scale down so that the long edge is at most a limit,
/// never up. Pure and safe from any thread.
struct ImageSizing {
    static constexpr int32_t DEFAULT_MAX_LONG_EDGE_PX = 1280;
    static constexpr int32_t DEFAULT_JPEG_QUALITY = 85;

    struct Size {
        int32_t width = 0;
        int32_t height = 0;
        bool operator==(const Size&) const = default;
    };

    /// The size to scale `width` x `height` to for a long edge of at most `maxLongEdge`: unchanged
    /// when either side is below 1 or the long edge is within the limit; otherwise both sides
    /// times limit / long edge, each rounded half up and at least 1 (4032 x 3024 at 720 gives
    /// 720 x 540; 2000 x 1001 at 1000 gives 1000 x 501; 3000 x 1 at 720 gives 720 x 1).
    [[nodiscard]] static Size targetSize(int32_t width, int32_t height,
                                         int32_t maxLongEdge) noexcept;
};

}  // namespace cartavo::data
