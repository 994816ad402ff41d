#include "presentation/components/ChoiceScroll.h"

#include <cmath>

#include "presentation/components/ConnectedScroll.h"

namespace cartavo::presentation {

int ChoiceScroll::target(qreal left, qreal right, qreal scroll, qreal visibleWidth,
                         qreal maxScroll) const {
    // The extent in whole pixels: the left edge rounded, the right edge the left plus the width.
    const int leftEdge = static_cast<int>(std::lround(left));
    const ButtonExtent extent{leftEdge, leftEdge + static_cast<int>(std::lround(right - left))};
    return connectedScrollTarget(extent, static_cast<int>(std::lround(scroll)),
                                 static_cast<int>(std::lround(visibleWidth)),
                                 static_cast<int>(std::lround(maxScroll)), MARGIN)
        .value_or(static_cast<int>(std::lround(scroll)));
}

}  // namespace cartavo::presentation
