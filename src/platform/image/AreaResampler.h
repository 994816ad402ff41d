#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/RgbImage.h"

namespace cartavo::platform {

/// Scales an RGB image by area averaging: each output pixel is the mean of the source area it
/// covers, partly covered source pixels counting by the part they cover. So a reduction by any
/// factor, whole or not, keeps every source pixel's share and shows no aliasing. The source
/// comes in row by row, so a decoder can hand over its rows as it makes them and only the output
/// is kept whole.
///
/// Thread contract: one object serves one image on one thread at a time.
class AreaResampler {
public:
    /// All four sides at least 1, else std::invalid_argument.
    AreaResampler(int32_t sourceWidth, int32_t sourceHeight, int32_t width, int32_t height);

    /// The next source row, top to bottom: `sourceWidth` RGB pixels.
    void push(const uint8_t* row);
    /// The scaled image, once every source row was pushed.
    [[nodiscard]] RgbImage finish();

private:
    void emitRow();

    int32_t sourceWidth_;
    int32_t sourceHeight_;
    // Source columns of each output column: the first, how many, and where their weights start.
    std::vector<int32_t> firstColumn_;
    std::vector<int32_t> columnCount_;
    std::vector<int32_t> weightStart_;
    std::vector<float> columnWeights_;
    double rowsPerRow_;
    int32_t sourceRow_ = 0;
    int32_t outputRow_ = 0;
    std::vector<float> sum_;  // the source rows of the output row being gathered
    double sumWeight_ = 0;
    RgbImage out_;
};

}  // namespace cartavo::platform
