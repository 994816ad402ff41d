#include "presentation/components/SparklinePoints.h"

#include <algorithm>

#include "util/CheckedMath.h"

namespace cartavo::presentation {
namespace {

// (a - b) / (c - d) of whole numbers in single precision; the differences are taken in 128 bits
// so that no pair of 64-bit values overflows.
float ratio(int64_t a, int64_t b, int64_t c, int64_t d) {
    const auto numerator = static_cast<util::Int128>(a) - b;
    const auto denominator = static_cast<util::Int128>(c) - d;
    return static_cast<float>(numerator) / static_cast<float>(denominator);
}

}  // namespace

std::vector<SparkPoint> sparklinePoints(const std::vector<int64_t>& values,
                                        const std::optional<std::vector<int64_t>>& times,
                                        float width, float height, float inset) {
    const size_t n = values.size();
    if (n < 2) return {};
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const bool byTime = times && times->size() == n && times->front() < times->back();

    std::vector<SparkPoint> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const float fx = byTime ? ratio((*times)[i], times->front(), times->back(), times->front())
                                : static_cast<float>(i) / static_cast<float>(n - 1);
        const float fy = *hi == *lo ? 0.5f : 1.0f - ratio(values[i], *lo, *hi, *lo);
        points.push_back({inset + (width - 2 * inset) * fx, inset + (height - 2 * inset) * fy});
    }
    return points;
}

}  // namespace cartavo::presentation
