#include "util/files/ByteArrayBytes.h"

#include <algorithm>

namespace cartavo::util {

size_t ByteArrayBytes::read(uint64_t position, std::span<uint8_t> into) {
    if (position >= bytes_.size()) return 0;
    const size_t count = std::min<uint64_t>(into.size(), bytes_.size() - position);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position), count, into.begin());
    return count;
}

}  // namespace cartavo::util
