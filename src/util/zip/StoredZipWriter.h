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
/// name, then the data; `finish` appends the central directory and the end records. Only a small
/// record per entry is kept, never the data, so an archive of any number of photos needs the
/// memory of one. The sink is not owned: the writer neither flushes nor closes it.
///
/// Sizes and offsets from 2 GiB on and counts past what the classic fields hold take their ZIP64
/// forms (see StoredZip), only there: an archive below 2 GiB with fewer than 65,535 entries is
/// the classic ZIP any reader opens.
///
/// Blocking on the sink; one thread at a time. Errors: "entry name too long" (more than 65,535
/// bytes) and "archive too large" (an offset past 2^63) are ZipException and are raised before
/// any byte of that entry reaches the sink, so an archive is never written that reads back
/// differently. A failure of the sink passes through. After any failure the sink holds an
/// incomplete archive, which its owner discards.
class StoredZip::Writer {
public:
    explicit Writer(ByteSink& sink, Zip64From zip64 = {}) noexcept : sink_(sink), zip64_(zip64) {}

    /// Appends one entry named `name` (UTF-8) holding `data`: two writes to the sink.
    void add(std::string_view name, std::span<const uint8_t> data);
    /// Writes the central directory, one record at a time, and the end records. Once only; add
    /// and finish afterwards throw std::logic_error.
    void finish();

    /// Bytes handed to the sink so far.
    [[nodiscard]] int64_t offset() const noexcept { return offset_; }
    [[nodiscard]] size_t entryCount() const noexcept { return written_.size(); }

private:
    struct Written {
        std::string name;
        uint32_t crc = 0;
        uint64_t length = 0;
        uint64_t headerOffset = 0;
    };

    void put(std::span<const uint8_t> bytes);
    void requireOpen() const;
    [[nodiscard]] bool needsZip64(uint64_t value) const noexcept { return value >= zip64_.value; }
    void putCentralRecord(const Written& entry);
    void putEndRecords(uint64_t directoryStart, uint64_t directoryEnd);

    ByteSink& sink_;
    Zip64From zip64_;
    std::vector<Written> written_;
    int64_t offset_ = 0;
    bool finished_ = false;
};

}  // namespace cartavo::util
