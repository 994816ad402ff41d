#pragma once

#include <span>
#include <string>

#include "presentation/adaptive/AppLayout.h"

namespace cartavo::presentation {

/// Where two panes meet, in pixels from the left edge of their container. When `secondStart` is
/// beyond `firstWidth`, the strip between them is a hinge and nothing is placed on it.
struct PaneSplit {
    float firstWidth = 0;
    float secondStart = 0;
    bool operator==(const PaneSplit&) const = default;
};

/// The width in dp of the price pane beside a list in a container `total` dp wide: 45 % of it,
/// kept within 360 and 560 dp, less where the first pane would keep under 280 dp, never negative.
[[nodiscard]] float secondPaneWidth(float total) noexcept;

/// Splits a container `width` pixels wide whose left edge lies `left` pixels into the window.
/// The first vertical separating fold that leaves `minPane` pixels on each side decides the split:
/// the first pane ends at the hinge and the second starts beyond it. Failing that, a vertical
/// separating fold inside the container still decides it, with narrower panes, because content
/// on a hinge is worse than a narrow pane. Without such a fold the second pane takes
/// `secondWidth` at the right edge and the panes touch.
[[nodiscard]] PaneSplit paneSplit(float left, float width, std::span<const Fold> folds,
                                  float secondWidth, float minPane) noexcept;

[[nodiscard]] std::string toString(const PaneSplit& split);

}  // namespace cartavo::presentation
