#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace cartavo::util {

/// A run of bytes of fixed length read at any position: a file opened for reading
/// (`FileBytes`, `LocalFile::open`) or bytes in memory (`ByteArrayBytes`). Destroying it releases
/// what it holds (closes the file). Blocking calls, made on the I/O dispatcher; one thread at a
/// time.
class RandomAccessBytes {
public:
    virtual ~RandomAccessBytes() = default;

    /// The length in bytes, fixed when the source was opened.
    [[nodiscard]] virtual uint64_t size() = 0;
    /// Reads up to `into.size()` bytes from `position` and returns how many were read: fewer
    /// only at the end of the file, none at or beyond it. Fails when the file cannot be read.
    virtual size_t read(uint64_t position, std::span<uint8_t> into) = 0;
};

}  // namespace cartavo::util
