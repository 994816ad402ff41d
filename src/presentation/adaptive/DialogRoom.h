#pragma once

namespace cartavo::presentation {

// The room in dp a dialog needs besides its title while the on-screen keyboard is up: a fixed
// part and a part that grows with the text size.
inline constexpr float DIALOG_FIXED_ROOM = 136.0f;
inline constexpr float DIALOG_SCALED_ROOM = 96.0f;

/// Whether a dialog may show its title: always without a keyboard (`keyboardPx` 0), else when the
/// window's height less the keyboard and the top system bar, in dp, leaves 136 dp + 96 dp × the
/// font scale.
[[nodiscard]] bool dialogTitleFits(float containerHeightPx, float keyboardPx, float topInsetPx,
                                   float density, float fontScale) noexcept;

}  // namespace cartavo::presentation
