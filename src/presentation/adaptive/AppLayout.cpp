#include "presentation/adaptive/AppLayout.h"

#include <algorithm>
#include <cmath>

#include "util/text/TextForm.h"

namespace cartavo::presentation {

AppLayout appLayout(float width, std::span<const Fold> folds) noexcept {
    if (std::isnan(width)) return {true, true, true};
    const bool rail = width >= RAIL_MIN_WIDTH;
    const bool dividing = std::ranges::any_of(
        folds, [](const Fold& fold) { return fold.isVertical && fold.isSeparating; });
    return {
        .rail = rail,
        .twoPane = width >= TWO_PANE_MIN_WIDTH || (rail && dividing),
        .railExpanded = width >= EXPANDED_RAIL_MIN_WIDTH,
    };
}

std::string toString(const Fold& fold) {
    return util::RecordText("Fold")
        .add("left", fold.left)
        .add("top", fold.top)
        .add("right", fold.right)
        .add("bottom", fold.bottom)
        .add("isVertical", fold.isVertical)
        .add("isSeparating", fold.isSeparating)
        .str();
}

std::string toString(const AppLayout& layout) {
    return util::RecordText("AppLayout")
        .add("rail", layout.rail)
        .add("twoPane", layout.twoPane)
        .add("railExpanded", layout.railExpanded)
        .str();
}

}  // namespace cartavo::presentation
