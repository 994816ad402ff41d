#include "presentation/adaptive/TextLayouts.h"

#include <algorithm>
#include <cmath>

namespace cartavo::presentation {
namespace {

int clampHeight(int height, const Constraints& c) {
    height = std::max(height, c.minHeight);
    return c.maxHeight ? std::min(height, *c.maxHeight) : height;
}

Constraints exactWidth(int width, const Constraints& c) {
    return {width, width, 0, c.maxHeight};
}

Constraints loose(const Constraints& c) {
    return {0, c.maxWidth, 0, c.maxHeight};
}

int alignedY(VerticalAlignment alignment, int total, int height) {
    switch (alignment) {
        case VerticalAlignment::Top: return 0;
        case VerticalAlignment::Center: return roundPx(static_cast<float>(total - height) / 2);
        case VerticalAlignment::Bottom: return total - height;
    }
    return 0;
}

ChildrenLayout stacked(const Constraints& c, std::span<const Measurable> children, int gap) {
    ChildrenLayout layout;
    int y = 0;
    int widest = 0;
    for (const Measurable& child : children) {
        if (!layout.children.empty()) y += gap;
        const Size size = child.measure(loose(c));
        layout.children.push_back({0, y, size.width, size.height});
        y += size.height;
        widest = std::max(widest, size.width);
    }
    layout.size = {c.maxWidth.value_or(widest), clampHeight(y, c)};
    return layout;
}

}  // namespace

int roundPx(float pixels) noexcept {
    return static_cast<int>(std::floor(pixels + 0.5f));
}

AsideLayout wordsWithAside(const Constraints& c, const Measurable& words, const Measurable& aside,
                           float minWordsWidthPx, float fontScale, VerticalAlignment alignment) {
    const Size asideSize = aside.measure(loose(c));
    AsideLayout layout;
    Size wordsSize;
    int width = 0;
    if (c.maxWidth) {
        const int need = std::max(words.minIntrinsicWidth, roundPx(minWordsWidthPx * fontScale));
        if (*c.maxWidth - asideSize.width < need) {
            wordsSize = words.measure(exactWidth(*c.maxWidth, c));
            layout.stacked = true;
            layout.size = {*c.maxWidth, clampHeight(wordsSize.height + asideSize.height, c)};
            layout.words = {0, 0, wordsSize.width, wordsSize.height};
            layout.aside = {0, wordsSize.height, asideSize.width, asideSize.height};
            return layout;
        }
        wordsSize = words.measure(exactWidth(*c.maxWidth - asideSize.width, c));
        width = *c.maxWidth;
    } else {
        wordsSize = words.measure(loose(c));
        width = wordsSize.width + asideSize.width;
    }
    const int height = clampHeight(std::max(wordsSize.height, asideSize.height), c);
    layout.size = {width, height};
    layout.words = {0, alignedY(alignment, height, wordsSize.height), wordsSize.width,
                    wordsSize.height};
    layout.aside = {width - asideSize.width, alignedY(alignment, height, asideSize.height),
                    asideSize.width, asideSize.height};
    return layout;
}

ChildrenLayout sideBySideOrStacked(const Constraints& c, std::span<const Measurable> children,
                                   int horizontalGapPx, int verticalGapPx) {
    if (children.size() == 2 && c.maxWidth) {
        const int half = (*c.maxWidth - horizontalGapPx) / 2;
        const bool fit = std::ranges::all_of(
            children, [half](const Measurable& child) { return child.minIntrinsicWidth <= half; });
        if (fit) {
            const Size first = children[0].measure(exactWidth(half, c));
            const Size second = children[1].measure(exactWidth(half, c));
            ChildrenLayout layout;
            layout.sideBySide = true;
            layout.size = {*c.maxWidth, clampHeight(std::max(first.height, second.height), c)};
            layout.children = {{0, 0, first.width, first.height},
                               {*c.maxWidth - half, 0, second.width, second.height}};
            return layout;
        }
    }
    return stacked(c, children, verticalGapPx);
}

ChildrenLayout labelsAndValues(const Constraints& c, std::span<const Measurable> children,
                               int horizontalGapPx, int verticalGapPx) {
    int labelMin = 0;
    for (size_t i = 0; i < children.size(); i += 2) {
        labelMin = std::max(labelMin, children[i].minIntrinsicWidth);
    }
    int labelWidth = labelMin;
    std::optional<int> valueWidth;
    if (c.maxWidth) {
        const int maxW = *c.maxWidth;
        const int third = maxW / 3;
        labelWidth = std::clamp(labelMin, third, std::max((maxW - horizontalGapPx) / 2, third));
        valueWidth = std::max(maxW - horizontalGapPx - labelWidth, 0);
    }
    ChildrenLayout layout;
    int y = 0;
    int widest = 0;
    for (size_t i = 0; i < children.size(); i += 2) {
        if (i > 0) y += verticalGapPx;
        const Size label = children[i].measure({0, labelWidth, 0, std::nullopt});
        int rowHeight = label.height;
        layout.children.push_back({0, y, label.width, label.height});
        if (i + 1 < children.size()) {
            const Size value = children[i + 1].measure({0, valueWidth, 0, std::nullopt});
            rowHeight = std::max(rowHeight, value.height);
            layout.children.push_back({labelWidth + horizontalGapPx, y, value.width, value.height});
            widest = std::max(widest, labelWidth + horizontalGapPx + value.width);
        } else {
            widest = std::max(widest, label.width);
        }
        y += rowHeight;
    }
    layout.size = {c.maxWidth.value_or(widest), clampHeight(y, c)};
    return layout;
}

ReadableLayout readableWidth(const Constraints& c, int maxPx, const Measurable& content) {
    const int maxWidth = c.maxWidth ? std::min(*c.maxWidth, maxPx) : maxPx;
    const Size size =
        content.measure({std::min(c.minWidth, maxWidth), maxWidth, c.minHeight, c.maxHeight});
    const int width = c.maxWidth.value_or(size.width);
    return {{width, size.height}, {(width - size.width) / 2, 0, size.width, size.height}};
}

float readableSidePadding(float maxWidth, float max) noexcept {
    return std::max((maxWidth - max) * 0.5f, 0.0f);
}

bool largeText(float fontScale) noexcept {
    return fontScale >= 1.3f;
}

bool lowWindow(float heightPx, float density) noexcept {
    return heightPx / density < 480.0f;
}

}  // namespace cartavo::presentation
