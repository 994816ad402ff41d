#pragma once

#include <cstdint>
#include <span>

namespace cartavo::util {

/// A destination that takes bytes in order: a file opened for writing (`FileSink`,
/// `LocalFile::sink`) or a buffer in memory (`ByteArraySink`). Blocking calls, made on the I/O
/// dispatcher; one thread at a time.
class ByteSink {
public:
    /// Destroying an open sink closes it without reporting a failure; call close() to learn of one.
    virtual ~ByteSink() = default;

    /// Appends the bytes. Fails with "couldn't write " followed by the path.
    virtual void write(std::span<const uint8_t> bytes) = 0;
    /// Flushes and closes the file; writing afterwards is an error. Fails with "couldn't write "
    /// followed by the path when the data cannot be flushed or the file closed.
    virtual void close() = 0;
};

}  // namespace cartavo::util
