#include "platform/image/AreaResampler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cartavo::platform {
namespace {

constexpr int C = RgbImage::CHANNELS;
// Boundaries are sums of doubles; a row within this of its end counts as complete.
constexpr double EPSILON = 1e-9;

// Kept apart, with unaliased pointers, so that the compiler can vectorise it.
void accumulate(float* __restrict sum, const uint8_t* __restrict row, size_t count, float weight) {
    for (size_t i = 0; i < count; ++i) sum[i] += weight * static_cast<float>(row[i]);
}

uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(value + 0.5F, 0.0F, 255.0F));
}

int32_t checked(int32_t side) {
    if (side < 1) throw std::invalid_argument("an image side below 1");
    return side;
}

}  // namespace

AreaResampler::AreaResampler(int32_t sourceWidth, int32_t sourceHeight, int32_t width,
                             int32_t height)
    : sourceWidth_(checked(sourceWidth)),
      sourceHeight_(checked(sourceHeight)),
      rowsPerRow_(static_cast<double>(sourceHeight) / checked(height)),
      out_(RgbImage::blank(checked(width), height)) {
    const double columnsPerColumn = static_cast<double>(sourceWidth) / width;
    firstColumn_.resize(static_cast<size_t>(width));
    columnCount_.resize(static_cast<size_t>(width));
    weightStart_.resize(static_cast<size_t>(width));
    for (int32_t x = 0; x < width; ++x) {
        const double left = x * columnsPerColumn;
        const double right = std::min<double>(sourceWidth, (x + 1) * columnsPerColumn);
        const auto first = static_cast<int32_t>(std::floor(left));
        const auto last =
            std::min(sourceWidth - 1, static_cast<int32_t>(std::ceil(right - EPSILON)) - 1);
        const size_t start = columnWeights_.size();
        double total = 0;
        for (int32_t i = first; i <= std::max(first, last); ++i) {
            const double covered = std::min<double>(i + 1, right) - std::max<double>(i, left);
            columnWeights_.push_back(static_cast<float>(std::max(covered, 0.0)));
            total += std::max(covered, 0.0);
        }
        const size_t count = columnWeights_.size() - start;
        for (size_t k = start; k < columnWeights_.size(); ++k) {
            columnWeights_[k] = total > 0 ? static_cast<float>(columnWeights_[k] / total)
                                          : 1.0F / static_cast<float>(count);
        }
        firstColumn_[static_cast<size_t>(x)] = first;
        columnCount_[static_cast<size_t>(x)] = static_cast<int32_t>(count);
        weightStart_[static_cast<size_t>(x)] = static_cast<int32_t>(start);
    }
    sum_.assign(static_cast<size_t>(sourceWidth) * C, 0.0F);
}

void AreaResampler::push(const uint8_t* row) {
    if (sourceRow_ >= sourceHeight_) throw std::logic_error("more rows than the source has");
    // Down first: the source row adds to the output rows it overlaps, by the height it covers;
    // across only once an output row is complete, on far fewer rows.
    const double top = sourceRow_;
    const double bottom = sourceRow_ + 1.0;
    while (outputRow_ < out_.height) {
        const double rowTop = outputRow_ * rowsPerRow_;
        const double rowBottom = (outputRow_ + 1) * rowsPerRow_;
        const double covered = std::min(bottom, rowBottom) - std::max(top, rowTop);
        if (covered > 0) {
            accumulate(sum_.data(), row, sum_.size(), static_cast<float>(covered));
            sumWeight_ += covered;
        }
        if (bottom + EPSILON < rowBottom) break;  // this output row needs more source rows
        emitRow();
    }
    ++sourceRow_;
}

void AreaResampler::emitRow() {
    uint8_t* __restrict out = out_.row(outputRow_);
    const float* __restrict sum = sum_.data();
    const auto scale = static_cast<float>(sumWeight_ > 0 ? 1.0 / sumWeight_ : 0.0);
    for (int32_t x = 0; x < out_.width; ++x, out += C) {
        const float* source = sum + static_cast<size_t>(firstColumn_[x]) * C;
        const float* weight = columnWeights_.data() + weightStart_[x];
        float r = 0;
        float g = 0;
        float b = 0;
        for (int32_t k = 0; k < columnCount_[x]; ++k, source += C) {
            r += weight[k] * source[0];
            g += weight[k] * source[1];
            b += weight[k] * source[2];
        }
        out[0] = toByte(r * scale);
        out[1] = toByte(g * scale);
        out[2] = toByte(b * scale);
    }
    std::fill(sum_.begin(), sum_.end(), 0.0F);
    sumWeight_ = 0;
    ++outputRow_;
}

RgbImage AreaResampler::finish() {
    if (sourceRow_ != sourceHeight_) throw std::logic_error("not every source row was pushed");
    while (outputRow_ < out_.height) emitRow();  // only rounding can leave one open
    return std::move(out_);
}

}  // namespace cartavo::platform
