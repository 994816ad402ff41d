#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <span>
#include <string>

namespace cartavo::presentation {

// Window widths in dp at which the frame changes; each comparison includes equality.
inline constexpr float RAIL_MIN_WIDTH = 600.0f;
inline constexpr float TWO_PANE_MIN_WIDTH = 840.0f;
inline constexpr float EXPANDED_RAIL_MIN_WIDTH = 1200.0f;
/// The least width of either pane, in dp.
inline constexpr float MIN_PANE_WIDTH = 280.0f;
/// The widest a block of reading content gets, in dp.
inline constexpr float READABLE_WIDTH = 640.0f;

/// The dividing region of a foldable screen, in window pixels (never converted to dp).
struct Fold {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    /// Runs from top to bottom: divides the window into a left and a right half.
    bool isVertical = false;
    /// The hinge separates the halves: content must not straddle it.
    bool isSeparating = false;
    bool operator==(const Fold&) const = default;
};

/// The frame of the window.
struct AppLayout {
    Q_GADGET
    QML_VALUE_TYPE(appLayout)
    Q_PROPERTY(bool rail MEMBER rail CONSTANT)
    Q_PROPERTY(bool twoPane MEMBER twoPane CONSTANT)
    Q_PROPERTY(bool railExpanded MEMBER railExpanded CONSTANT)

public:
    /// A side rail instead of a bottom bar.
    bool rail = false;
    /// A list and a price page side by side.
    bool twoPane = false;
    /// The rail in its wide, labelled form.
    bool railExpanded = false;
    bool operator==(const AppLayout&) const = default;
};

/// The frame for a width in dp (NaN: unspecified, which gives everything) and the window's folds:
/// the rail from 600 dp, two panes from 840 dp (or from the rail up when a vertical separating
/// fold divides the window), the expanded rail from 1200 dp. Where a fold lies is not looked at.
[[nodiscard]] AppLayout appLayout(float width, std::span<const Fold> folds) noexcept;

[[nodiscard]] std::string toString(const Fold& fold);
[[nodiscard]] std::string toString(const AppLayout& layout);

}  // namespace cartavo::presentation
