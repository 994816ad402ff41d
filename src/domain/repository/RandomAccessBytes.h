#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace cartavo::domain {

/// The readable side of a file opened by LocalFile::open. Destroying it closes the file. Blocking
/// calls, made on the I/O dispatcher; one thread at a time.
class RandomAccessBytes {
public:
    virtual ~RandomAccessBytes() = default;

    /// The file's length in bytes.
    [[nodiscard]] virtual uint64_t size() = 0;
    /// Reads up to `into.size()` bytes from `position` and returns how many were read: fewer
    /// only at the end of the file, none at or beyond it. Fails with a std::runtime_error when
    /// the file cannot be read.
    virtual size_t read(uint64_t position, std::span<uint8_t> into) = 0;
};

}  // namespace cartavo::domain
