#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace cartavo::presentation {

/// One point of a sparkline in the drawing area's pixels.
struct SparkPoint {
    float x = 0;
    float y = 0;

    bool operator==(const SparkPoint&) const = default;
};

/// The points of a sparkline of `values` in an area of `width` by `height`, inset by `inset` on
/// every side: the largest value at the top, the smallest at the bottom, a flat series along the
/// middle. Horizontally by `times` when they are usable (as many as the values, the first smaller
/// than the last; the times between are taken as they are), else evenly. Fewer than two values
/// give no points. Pure.
[[nodiscard]] std::vector<SparkPoint> sparklinePoints(
    const std::vector<int64_t>& values, const std::optional<std::vector<int64_t>>& times,
    float width, float height, float inset);

}  // namespace cartavo::presentation
