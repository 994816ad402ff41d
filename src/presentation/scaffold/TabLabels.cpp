#include "presentation/scaffold/TabLabels.h"

namespace cartavo::presentation {

std::optional<float> tabLabelSize(float widestPx, float availableDp, float density,
                                  float fontSize) noexcept {
    const float space = (availableDp - TAB_LABEL_MARGIN) * density;
    if (space >= widestPx) return std::nullopt;
    // A space at or below zero (or not a number) would make the labels vanish or their size
    // negative.
    const float factor = space / widestPx;
    return fontSize * (factor > MIN_TAB_LABEL_SCALE ? factor : MIN_TAB_LABEL_SCALE);
}

}  // namespace cartavo::presentation
