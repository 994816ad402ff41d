#pragma once

#include <cstdint>
#include <span>

namespace cartavo::domain {

/// The writable side of a file opened by LocalFile::sink. Blocking calls, made on the I/O
/// dispatcher; one thread at a time.
class ByteSink {
public:
    /// Destroying an open sink closes it without reporting a failure; call close() to learn of one.
    virtual ~ByteSink() = default;

    /// Appends the bytes. Fails with a std::runtime_error "couldn't write " followed by the path;
    /// what was written before stays in the file.
    virtual void write(std::span<const uint8_t> bytes) = 0;
    /// Flushes and closes the file; writing afterwards is a std::logic_error. Fails with a
    /// std::runtime_error "couldn't write " followed by the path when the data cannot be flushed
    /// or the file closed.
    virtual void close() = 0;
};

}  // namespace cartavo::domain
