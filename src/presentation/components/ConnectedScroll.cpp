#include "presentation/components/ConnectedScroll.h"

#include <algorithm>

namespace cartavo::presentation {

std::optional<int> connectedScrollTarget(std::optional<ButtonExtent> selected, int scroll,
                                         int visibleWidth, int maxScroll, int margin) {
    if (!selected) return std::nullopt;
    // In 64 bits, so that extreme sizes cannot overflow on the way.
    const long long left = selected->left;
    const long long right = selected->right;
    const long long s = scroll;
    const long long v = visibleWidth;
    const long long m = margin;
    long long target = 0;
    if (left - m < s) {
        target = left - m;
    } else if (s + v >= right + m) {
        target = s;
    } else {
        target = std::min(right + m - v, left);
    }
    return static_cast<int>(
        std::clamp(target, 0LL, static_cast<long long>(std::max(maxScroll, 0))));
}

}  // namespace cartavo::presentation
