#pragma once

#include <cstdint>
#include <vector>

namespace cartavo::util::json::detail {

/// The number of children of each container, in the order the containers open, found by a quick
/// pass over the text so that the reader can reserve them and build every value once, in place.
/// A comma counts only after a value, so a hostile run of commas reserves nothing.
///
/// Only a hint, exact for the texts the reader accepts: the pass checks nothing, and stops where
/// the text is unbalanced or nests deeper than `maxDepth`. Linear in the text.
std::vector<uint32_t> childCounts(const char* begin, const char* end, int maxDepth);

}  // namespace cartavo::util::json::detail
