/*
 * Merges the lines of two passes by comparing their boxes, with worth deciding between lines in
 * the same place and the vertical middle giving a new line its position.
 */
#include "platform/recognition/readers/ReadLines.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace cartavo::platform::readers {
namespace {

int overlap(const Line& a, const Line& b) {
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

int area(const Line& a) {
    return std::max(0, a.right - a.left) * std::max(0, a.bottom - a.top);
}

}  // namespace

int alnumIn(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    }));
}

Reading merged(Reading first, const Reading& second, bool replace) {
    for (const Line& line : second.lines) {
        bool covered = false;
        for (Line& l : first.lines) {
            // With areas 100 and 400, an overlap of 50 still counts as separate places and 51 as
            // the same. A box without area never covers anything.
            if (2 * overlap(l, line) <= std::min(area(l), area(line))) continue;
            covered = true;
            if (!replace) break;
            // Worth 5 against 3 keeps both lines; 5 against 0 replaces the old one.
            if (line.worth > l.worth && l.worth > 0) {
                covered = false;
            } else if (std::pair(line.worth, alnumIn(line.text))
                       > std::pair(l.worth, alnumIn(l.text))) {
                l = line;
            }
            // Only the first line found in the same place decides.
            break;
        }
        if (covered) continue;
        auto at = first.lines.begin();
        for (auto it = first.lines.begin(); it != first.lines.end(); ++it) {
            // Sums of top and bottom compare the middles without halving.
            if (it->top + it->bottom <= line.top + line.bottom) at = it + 1;
        }
        first.lines.insert(at, line);
    }
    first.words = std::max(first.words, second.words);
    return first;
}

}  // namespace cartavo::platform::readers
