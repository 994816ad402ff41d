#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "util/files/ByteSink.h"

namespace cartavo::util {

/// A ByteSink that collects the bytes in memory. It starts with room for INITIAL_CAPACITY bytes
/// and, when a write does not fit, grows to twice its room or to what the write needs, whichever
/// is more. close() does nothing and the sink stays usable. Fails only when memory runs out
/// (std::bad_alloc, nothing appended); not for concurrent use.
class ByteArraySink final : public ByteSink {
public:
    static constexpr size_t INITIAL_CAPACITY = 4096;

    ByteArraySink() { buffer_.reserve(INITIAL_CAPACITY); }

    void write(std::span<const uint8_t> bytes) override;
    void close() override {}

    /// A copy of the bytes written so far.
    [[nodiscard]] std::vector<uint8_t> toByteArray() const { return buffer_; }
    /// The bytes written so far, valid until the next write.
    [[nodiscard]] std::span<const uint8_t> bytes() const noexcept { return buffer_; }
    [[nodiscard]] size_t size() const noexcept { return buffer_.size(); }
    /// The room of the buffer, written or not.
    [[nodiscard]] size_t capacity() const noexcept { return buffer_.capacity(); }

private:
    std::vector<uint8_t> buffer_;
};

}  // namespace cartavo::util
