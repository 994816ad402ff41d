#include "util/files/ByteArraySink.h"

#include <algorithm>

namespace cartavo::util {

void ByteArraySink::write(std::span<const uint8_t> bytes) {
    const size_t needed = buffer_.size() + bytes.size();
    // Grown here, by our own rule, so that the vector never grows by its own.
    if (needed > buffer_.capacity()) buffer_.reserve(std::max(2 * buffer_.capacity(), needed));
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

}  // namespace cartavo::util
