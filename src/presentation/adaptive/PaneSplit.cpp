#include "presentation/adaptive/PaneSplit.h"

#include <algorithm>
#include <cmath>

#include "util/text/TextForm.h"

namespace cartavo::presentation {

float secondPaneWidth(float total) noexcept {
    float width = std::clamp(0.45f * total, 360.0f, 560.0f);
    if (total - MIN_PANE_WIDTH < width) width = total - MIN_PANE_WIDTH;
    return std::max(width, 0.0f);
}

PaneSplit paneSplit(float left, float width, std::span<const Fold> folds, float secondWidth,
                    float minPane) noexcept {
    // A vertical separating fold with more than `least` pixels of the container on each side.
    const auto divides = [&](float least) {
        return std::ranges::find_if(folds, [&](const Fold& fold) {
            return fold.isVertical && fold.isSeparating && fold.left - left >= least
                   && left + width - fold.right >= least;
        });
    };
    auto fold = divides(minPane);
    // A hinge inside the container with less than minPane on one side.
    if (fold == folds.end()) fold = divides(std::nextafter(0.0f, 1.0f));
    if (fold != folds.end()) return {fold->left - left, fold->right - left};
    return {width - secondWidth, width - secondWidth};
}

std::string toString(const PaneSplit& split) {
    return util::RecordText("PaneSplit")
        .add("firstWidth", split.firstWidth)
        .add("secondStart", split.secondStart)
        .str();
}

}  // namespace cartavo::presentation
