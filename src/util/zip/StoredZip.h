#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "util/files/RandomAccessBytes.h"

namespace cartavo::util {

/// The system's own codec of ZIP archives whose entries are stored without compression (method
/// 0): the backup archive. No compression, encryption or multi-disk archives. Little-endian
/// throughout; every entry carries the time 00:00:00 of 1 January 1980 and the UTF-8 name flag.
/// `Writer` (StoredZipWriter.h) writes in one forward pass into a ByteSink; the functions below
/// read from a RandomAccessBytes.
///
/// ZIP64: a size or offset of 2 GiB or more, and an entry count that the 16-bit counts cannot
/// hold, take their ZIP64 form (the field holds all ones and the value travels in the entry's
/// ZIP64 extra field, or in the ZIP64 end records), laid out as Info-ZIP's zip writes them. From
/// 2 GiB rather than 4: readers that take the 32-bit fields as signed, as this app's did, then
/// fail with a clear "ZIP64" instead of misreading. The reader takes both forms. Limits: offsets
/// and sizes below 2^63, names of at most 65,535 bytes; the number of entries is bounded only by
/// the archive, since each directory record takes at least 46 of its bytes.
///
/// Threads: stateless, so any thread may use it at once; a source is used by one thread at a
/// time. Every call blocks on its source. Errors: a fault of the archive throws ZipException (an
/// std::invalid_argument) with one of the messages below; a failure of the source (a file that
/// cannot be read, or returns fewer bytes than its size promised) passes through as the
/// std::runtime_error it is. Nothing is allocated for a declared size or count before the source
/// has been found to hold that many bytes, so a small file cannot demand a large allocation.
struct StoredZip {
    static constexpr size_t CHUNK_SIZE = 65536;
    static constexpr size_t LOCAL_HEADER_SIZE = 30;
    static constexpr size_t CENTRAL_RECORD_SIZE = 46;
    static constexpr size_t END_RECORD_SIZE = 22;
    static constexpr size_t ZIP64_END_RECORD_SIZE = 56;
    static constexpr size_t ZIP64_LOCATOR_SIZE = 20;
    static constexpr uint32_t LOCAL_SIGNATURE = 0x04034B50;          // bytes 50 4B 03 04
    static constexpr uint32_t CENTRAL_SIGNATURE = 0x02014B50;        // bytes 50 4B 01 02
    static constexpr uint32_t END_SIGNATURE = 0x06054B50;            // bytes 50 4B 05 06
    static constexpr uint32_t ZIP64_END_SIGNATURE = 0x06064B50;      // bytes 50 4B 06 06
    static constexpr uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064B50;  // bytes 50 4B 06 07
    static constexpr uint16_t ZIP64_EXTRA_ID = 0x0001;
    static constexpr uint16_t VERSION = 20;
    /// The version an entry or end record with ZIP64 fields needs.
    static constexpr uint16_t VERSION_ZIP64 = 45;
    static constexpr uint16_t FLAGS = 0x0800;  // bit 11: the name is UTF-8
    static constexpr uint16_t METHOD_STORED = 0;
    static constexpr uint16_t MODIFICATION_TIME = 0x0000;
    static constexpr uint16_t MODIFICATION_DATE = 0x0021;  // 1980-01-01
    /// The end record is looked for in this many bytes at the end: a comment of 65,535 at most.
    static constexpr size_t END_SEARCH_WINDOW = 65535 + END_RECORD_SIZE;
    /// The largest offset a local header, a data byte or the directory may have.
    static constexpr int64_t MAX_OFFSET = std::numeric_limits<int64_t>::max();
    static constexpr size_t MAX_NAME_BYTES = 65535;
    /// A 32-bit size or offset field, or a 16-bit count, holding all ones: the value is in the
    /// ZIP64 records.
    static constexpr uint32_t ZIP64_MARK = 0xFFFFFFFF;
    static constexpr uint16_t ZIP64_COUNT_MARK = 0xFFFF;

    /// From which values on the writer uses the ZIP64 forms; tests lower them to get ZIP64
    /// archives of a few bytes, which are as valid.
    struct Zip64From {
        /// Sizes and offsets: 2^31, the first a signed 32-bit field cannot hold.
        uint64_t value = uint64_t{1} << 31;
        /// The number of entries.
        uint64_t count = ZIP64_COUNT_MARK;
    };

    /// One central directory record read back.
    struct Entry {
        /// As stored, taken to be UTF-8.
        std::string name;
        /// Where the entry's first data byte is in the source.
        int64_t dataOffset = 0;
        /// The CRC-32 of the central directory.
        uint32_t crc = 0;
        /// The data length of the central directory's compressed-size field (or of its ZIP64
        /// extra field).
        int64_t length = 0;

        bool operator==(const Entry&) const = default;
    };

    class Writer;
    class Fields;

    /// One table step per byte on the CRC register, which is neither inverted on entry nor on
    /// exit: a CRC over data starts at 0xFFFFFFFF and is inverted at the end (see `crcOf`).
    [[nodiscard]] static uint32_t crc32(uint32_t crc, std::span<const uint8_t> bytes) noexcept;
    /// The CRC-32 of ISO 3309 / ITU-T V.42 that ZIP uses: 0xCBF43926 for "123456789".
    [[nodiscard]] static uint32_t crcOf(std::span<const uint8_t> bytes) noexcept {
        return ~crc32(0xFFFFFFFFu, bytes);
    }

    /// The entries in central-directory order, duplicate names included; no CRC is compared. The
    /// directory is read record by record up to the end records, whatever count they state.
    /// Throws ZipException: "not a ZIP archive" (shorter than 22 bytes, or no end record in the
    /// last 65,557 bytes), "truncated ZIP archive" (the directory, a ZIP64 end record, a local
    /// header or data outside the source), "damaged ZIP directory" (where a directory record
    /// should be, bytes that are none: no signature, or a record running into the end records;
    /// a ZIP64 end record without its signature; a ZIP64 field missing from its extra field),
    /// "compressed entry: " + name, "damaged ZIP entry: " + name (a local header without its
    /// signature), and "overlapping ZIP entries: " + name when the data of two entries share
    /// bytes, so that verifying every entry never reads more than the source holds.
    [[nodiscard]] static std::vector<Entry> readEntries(RandomAccessBytes& source);

    /// Streams the entry's data through the CRC, CHUNK_SIZE bytes at a time, and compares it with
    /// the directory's. Throws ZipException "damaged ZIP entry: " + name or "truncated ZIP
    /// archive"; util::Cancelled between chunks when the calling task is cancelled.
    static void verifyEntry(RandomAccessBytes& source, const Entry& entry);

    /// The entry's data, read in one piece and compared with its CRC. Throws as verifyEntry.
    [[nodiscard]] static std::vector<uint8_t> readEntryData(RandomAccessBytes& source,
                                                            const Entry& entry);
    /// The same into a text, for an entry that is one (the backup document): one buffer of the
    /// entry's size, no copy.
    [[nodiscard]] static std::string readEntryText(RandomAccessBytes& source, const Entry& entry);

    /// Throws ZipException "truncated ZIP archive" unless 0 <= position, 0 <= length and
    /// position + length <= the source's size.
    static void requireRange(RandomAccessBytes& source, int64_t position, int64_t length);
    /// requireRange, then one read of exactly `length` bytes.
    [[nodiscard]] static std::vector<uint8_t> readRange(RandomAccessBytes& source, int64_t position,
                                                        int64_t length);
};

}  // namespace cartavo::util
