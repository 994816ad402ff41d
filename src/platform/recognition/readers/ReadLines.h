#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cartavo::platform::readers {

/// One line a reading pass found, its box in the pixels of the photo read.
struct Line {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::string text;
    /// The letters of the line's words that are English words or read with confidence: what
    /// tells a line read from one read as marks, which often has more characters.
    int worth = 0;
};

/// What one pass read.
struct Reading {
    std::vector<Line> lines;
    /// Confident words of three or more letters.
    int words = 0;
};

/// How many letters and digits the text holds.
[[nodiscard]] int alnumIn(std::string_view text);

/// The lines of `first` in its order, with each line of `second` that lies where `first` read
/// nothing put in by position (after the last line whose middle is above its own). Where two
/// lie in the same place (overlapping by more than half the smaller box) and `replace`: a line of
/// more worth (then more letters and digits) takes the place of one without worth, and goes
/// beside one with worth of its own, which may be another line the two passes cut differently
/// ("CA M E LOT" over a product code); a line of less worth is dropped. Without `replace`, the
/// first's line stays. The words are the greater of the two.
///
/// Pure; any thread.
[[nodiscard]] Reading merged(Reading first, const Reading& second, bool replace = true);

}  // namespace cartavo::platform::readers
