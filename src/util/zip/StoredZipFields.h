#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "util/zip/StoredZip.h"
#include "util/zip/ZipException.h"

namespace cartavo::util {

/// One header of the archive, assembled (writer) or parsed (reader) in a buffer of its exact
/// size. Numbers are little-endian; a wider field is two halves, low half first.
class StoredZip::Fields {
public:
    explicit Fields(size_t size) : bytes_(size) {}
    explicit Fields(std::vector<uint8_t> bytes) noexcept : bytes_(std::move(bytes)) {}

    /// Writing past the end is a programming error: the writer sizes every buffer exactly.
    void putShort(uint32_t value) {
        bytes_.at(position_) = static_cast<uint8_t>(value & 0xFF);
        bytes_.at(position_ + 1) = static_cast<uint8_t>((value >> 8) & 0xFF);
        position_ += 2;
    }
    void putInt(uint32_t value) {
        putShort(value & 0xFFFF);
        putShort(value >> 16);
    }
    void putLong(uint64_t value) {
        putInt(static_cast<uint32_t>(value));
        putInt(static_cast<uint32_t>(value >> 32));
    }
    void putBytes(std::span<const uint8_t> bytes) {
        if (bytes.size() > bytes_.size() - position_) throw std::out_of_range("ZIP field overflow");
        std::copy(bytes.begin(), bytes.end(),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ += bytes.size();
    }

    /// 0 to 65,535; ZipException "truncated ZIP archive" outside the buffer.
    [[nodiscard]] uint32_t getShort(size_t at) const {
        if (bytes_.size() < 2 || at > bytes_.size() - 2)
            throw ZipException("truncated ZIP archive");
        return bytes_[at] | static_cast<uint32_t>(bytes_[at + 1]) << 8;
    }
    [[nodiscard]] uint32_t getInt(size_t at) const { return getShort(at) | getShort(at + 2) << 16; }
    [[nodiscard]] uint64_t getLong(size_t at) const {
        return getInt(at) | uint64_t{getInt(at + 4)} << 32;
    }
    [[nodiscard]] size_t size() const noexcept { return bytes_.size(); }

    [[nodiscard]] std::span<const uint8_t> bytes() const noexcept { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace cartavo::util
