#pragma once

#include <optional>

namespace cartavo::presentation {

/// Subtracted from a tab label's space before the labels are measured against it, in dp.
inline constexpr float TAB_LABEL_MARGIN = 6.0f;
/// The space of one label in the collapsed rail, in dp.
inline constexpr float RAIL_ITEM_WIDTH = 96.0f;
/// The least fraction of their size the labels shrink to; below it a label is cut off instead of
/// shrinking to nothing.
inline constexpr float MIN_TAB_LABEL_SCALE = 0.5f;

/// The size of the tab labels when the widest of them (`widestPx`, measured in the label style of
/// `fontSize`) does not fit its space (`availableDp` less the margin): all shrink by the same
/// factor, so that the widest fits, but not below MIN_TAB_LABEL_SCALE. None when they fit: the
/// labels keep their size.
[[nodiscard]] std::optional<float> tabLabelSize(float widestPx, float availableDp, float density,
                                                float fontSize) noexcept;

}  // namespace cartavo::presentation
