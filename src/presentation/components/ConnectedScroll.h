#pragma once

#include <optional>

namespace cartavo::presentation {

/// The horizontal extent of one button within the content of a scrolling row, in whole pixels.
struct ButtonExtent {
    int left = 0;
    /// left + width.
    int right = 0;

    bool operator==(const ButtonExtent&) const = default;
};

/// Where a row of connected choices scrolls to keep its selected button in view, `margin` pixels
/// clear of the edges: a button hidden on the left brings its left edge to the margin; one fully
/// visible with its margins causes no movement; one hidden on the right brings its right edge
/// plus the margin into view, but never so far that its left edge leaves the view. Clamped to
/// 0 ... maxScroll. None when the selected button has not been measured (or nothing is
/// selected): the row stays where it is. Pure.
[[nodiscard]] std::optional<int> connectedScrollTarget(std::optional<ButtonExtent> selected,
                                                       int scroll, int visibleWidth, int maxScroll,
                                                       int margin);

}  // namespace cartavo::presentation
