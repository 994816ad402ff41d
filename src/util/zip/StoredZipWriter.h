#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/files/ByteSink.h"
#include "util/zip/StoredZip.h"

namespace cartavo::util {

/// Writes one stored ZIP archive in a single forward pass: per `add` the local header with the
/// name, then the data; `finish` appends the central directory and the end record. Only a small
/// record per entry is kept, never the data, so an archive of any number of photos needs the
/// memory of one. The sink is not owned: the writer neither flushes nor closes it.
///
/// Blocking on the sink; one thread at a time. Errors: "archive too large" (an entry or the
/// directory would reach an offset of 2^31), "too many entries" (a 65,536th entry, which the
/// 16-bit counts cannot hold) and "entry name too long" are ZipException and are raised before
/// any byte of that entry reaches the sink, so an archive is never written that reads back
/// differently. A failure of the sink passes through. After any failure the sink holds an
/// incomplete archive, which its owner discards.
class StoredZip::Writer {
public:
    explicit Writer(ByteSink& sink) noexcept : sink_(sink) {}

    /// Appends one entry named `name` (UTF-8) holding `data`: two writes to the sink.
    void add(std::string_view name, std::span<const uint8_t> data);
    /// Writes the central directory, one record at a time, and the end record. Once only; add
    /// and finish afterwards throw std::logic_error.
    void finish();

    /// The offset of the next byte, or ZipException "archive too large" from 2^31 on.
    [[nodiscard]] int32_t checkedOffset() const;
    /// Bytes handed to the sink so far.
    [[nodiscard]] int64_t offset() const noexcept { return offset_; }
    [[nodiscard]] size_t entryCount() const noexcept { return written_.size(); }

private:
    struct Written {
        std::string name;
        uint32_t crc = 0;
        int32_t length = 0;
        int32_t headerOffset = 0;
    };

    void put(std::span<const uint8_t> bytes);
    void requireOpen() const;

    ByteSink& sink_;
    std::vector<Written> written_;
    int64_t offset_ = 0;
    bool finished_ = false;
};

}  // namespace cartavo::util
