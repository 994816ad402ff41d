#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "util/files/RandomAccessBytes.h"

namespace cartavo::util {

/// RandomAccessBytes over bytes in memory. The bytes are shared, not copied: the caller keeps
/// them alive and unchanged while the source is in use. Never fails; not for concurrent use.
class ByteArrayBytes final : public RandomAccessBytes {
public:
    explicit ByteArrayBytes(std::span<const uint8_t> bytes) noexcept : bytes_(bytes) {}

    [[nodiscard]] uint64_t size() override { return bytes_.size(); }
    size_t read(uint64_t position, std::span<uint8_t> into) override;

private:
    std::span<const uint8_t> bytes_;
};

}  // namespace cartavo::util
