#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace cartavo::presentation {

// The measuring rules of the layouts that give words room (WordsWithAside, SideBySideOrStacked,
// LabelsAndValues, ReadableWidth), in whole pixels, apart from any item so that they can be
// checked by themselves. Positions are for left-to-right layouts.

/// The least width the words keep beside an aside at a font scale of 1, in dp.
inline constexpr float MIN_WORDS_WIDTH = 96.0f;

/// What a parent allows: a least and a largest width and height; none means unbounded.
struct Constraints {
    int minWidth = 0;
    std::optional<int> maxWidth;
    int minHeight = 0;
    std::optional<int> maxHeight;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Place&) const = default;
};

/// A child as the layouts see it: its minimum intrinsic width (the narrowest it can be without
/// breaking inside a word: a text's longest word) and the size it takes within constraints.
struct Measurable {
    int minIntrinsicWidth = 0;
    std::function<Size(const Constraints&)> measure;
};

enum class VerticalAlignment { Top, Center, Bottom };

/// dp to whole pixels, halves up.
[[nodiscard]] int roundPx(float pixels) noexcept;

struct AsideLayout {
    Size size;
    Place words;
    Place aside;
    bool stacked = false;
};

/// Words with an aside at their end; the aside moves below the words (at the start edge, at its
/// own width) when the space beside it is less than the words need: their longest word, or
/// `minWordsWidthPx` times the font scale when that is more. Exactly enough stays side by side.
[[nodiscard]] AsideLayout wordsWithAside(const Constraints& constraints, const Measurable& words,
                                         const Measurable& aside, float minWordsWidthPx,
                                         float fontScale, VerticalAlignment alignment);

struct ChildrenLayout {
    Size size;
    std::vector<Place> children;
    bool sideBySide = false;
};

/// Two children side by side in equal halves (the gap takes an odd pixel), or stacked, each
/// `verticalGapPx` below the previous, when either child's longest word is wider than a half,
/// when the width is unbounded, or when there are not exactly two children.
[[nodiscard]] ChildrenLayout sideBySideOrStacked(const Constraints& constraints,
                                                 std::span<const Measurable> children,
                                                 int horizontalGapPx, int verticalGapPx);

/// A grid of labels and values read in pairs. The label column is as wide as the longest word of
/// any label, but at least a third of the width and at most half of what the gap leaves (unless
/// a third is more); values all start at one x and wrap in the rest. An unpaired last label
/// stands alone in its row. Without a bound on the width the label column takes the longest
/// word and each value its own width.
[[nodiscard]] ChildrenLayout labelsAndValues(const Constraints& constraints,
                                             std::span<const Measurable> children,
                                             int horizontalGapPx, int verticalGapPx);

struct ReadableLayout {
    Size size;
    Place content;
};

/// Content at most `maxPx` wide, centred in all the width it may take.
[[nodiscard]] ReadableLayout readableWidth(const Constraints& constraints, int maxPx,
                                           const Measurable& content);

/// The side padding in dp that keeps a column at most `max` dp wide and centred in `maxWidth` dp.
[[nodiscard]] float readableSidePadding(float maxWidth, float max) noexcept;

/// The user's text size is large (a font scale of 1.3 or more).
[[nodiscard]] bool largeText(float fontScale) noexcept;

/// The window is low: less than 480 dp high (not a number is not low).
[[nodiscard]] bool lowWindow(float heightPx, float density) noexcept;

}  // namespace cartavo::presentation
