#include "presentation/navigation/ActionSlots.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace cartavo::presentation {
namespace {

// A quotient to a 32-bit count: the fraction dropped toward zero, not a number as 0, and beyond
// the range the nearest limit.
int32_t toSlots(float quotient) noexcept {
    if (std::isnan(quotient)) return 0;
    if (quotient >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (quotient <= static_cast<float>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(quotient);
}

}  // namespace

float reservedTitleWidth(float titleWidth, bool hasBackButton) noexcept {
    return titleWidth + (hasBackButton ? TITLE_INSET_WITH_BACK : TITLE_INSET) + TITLE_GAP;
}

int shownActions(std::optional<float> maxWidth, float reserved, int count) noexcept {
    if (!maxWidth || std::isinf(*maxWidth)) return count;
    const int32_t fit = toSlots((*maxWidth - reserved) / ACTION_WIDTH);
    if (fit >= count) return count;
    // One slot goes to the more button; `fit` may be the lowest 32-bit value.
    return fit > 1 ? fit - 1 : 0;
}

float wordmarkWidth(float imageWidth, float imageHeight) noexcept {
    if (!(imageHeight > 0)) return 0;
    return imageWidth / imageHeight * WORDMARK_HEIGHT;
}

}  // namespace cartavo::presentation
