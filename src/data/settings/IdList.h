#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace cartavo::data {

/// The stored form of a set of scan ids: decimal ids joined with "," and no spaces ("12,15,40").
/// Reading is forgiving, since the text may come from an older version or be damaged: each piece
/// between commas is trimmed of white space and read as a decimal 64-bit integer, and pieces that
/// are not one (empty, a letter, too large) are skipped. Pure functions, safe from any thread.
struct IdList {
    [[nodiscard]] static std::set<int64_t> parse(std::string_view text);
    /// Ascending, each id once; the empty set gives the empty text.
    [[nodiscard]] static std::string format(const std::set<int64_t>& ids);
};

}  // namespace cartavo::data
