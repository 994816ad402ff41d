#pragma once

#include <optional>

namespace cartavo::presentation {

// The app bar's measures in dp.
inline constexpr float ACTION_WIDTH = 48.0f;
inline constexpr float TITLE_INSET = 16.0f;
inline constexpr float TITLE_INSET_WITH_BACK = 56.0f;
inline constexpr float TITLE_GAP = 8.0f;
inline constexpr float WORDMARK_HEIGHT = 28.0f;

/// The width in dp the title side of an app bar takes: the title, the space before it (wider
/// after a back button) and the gap before the first action.
[[nodiscard]] float reservedTitleWidth(float titleWidth, bool hasBackButton) noexcept;

/// How many of `count` actions an app bar `maxWidth` dp wide (none: unbounded) shows as icons
/// beside a title side `reserved` dp wide; the others go into the overflow menu, whose button
/// takes one slot. So the last actions are the first to move into the menu.
[[nodiscard]] int shownActions(std::optional<float> maxWidth, float reserved, int count) noexcept;

/// The width in dp of the wordmark drawn WORDMARK_HEIGHT high; 0 for an image without a
/// positive height.
[[nodiscard]] float wordmarkWidth(float imageWidth, float imageHeight) noexcept;

}  // namespace cartavo::presentation
