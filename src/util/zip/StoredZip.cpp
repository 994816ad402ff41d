#include "util/zip/StoredZip.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <libdeflate.h>

#include "util/concurrent/CurrentTask.h"
#include "util/zip/StoredZipFields.h"
#include "util/zip/ZipException.h"

namespace cartavo::util {
namespace {

constexpr uint8_t END_SIGNATURE_BYTES[] = {0x50, 0x4B, 0x05, 0x06};

[[noreturn]] void truncated() {
    throw ZipException("truncated ZIP archive");
}

// A source that returns fewer bytes than its size promised has changed under the reader: a
// failure of the file, not of the archive.
[[noreturn]] void shortRead(size_t got, size_t wanted) {
    throw std::runtime_error("read " + std::to_string(got) + " of " + std::to_string(wanted)
                             + " bytes of the archive");
}

int64_t findEndRecord(std::span<const uint8_t> tail) {
    for (int64_t at = static_cast<int64_t>(tail.size() - StoredZip::END_RECORD_SIZE); at >= 0;
         --at) {
        if (std::equal(std::begin(END_SIGNATURE_BYTES), std::end(END_SIGNATURE_BYTES),
                       tail.begin() + at)) {
            return at;
        }
    }
    return -1;
}

// Entries whose data share bytes would make checking every entry cost more than the archive's
// size (thousands of records over one large entry), and no writer makes them. Stable, so that
// the entry named is the first in directory order to reuse bytes.
void refuseOverlaps(const std::vector<StoredZip::Entry>& entries) {
    std::vector<const StoredZip::Entry*> byOffset;
    byOffset.reserve(entries.size());
    for (const auto& entry : entries) {
        if (entry.length > 0) byOffset.push_back(&entry);
    }
    std::stable_sort(byOffset.begin(), byOffset.end(),
                     [](const auto* a, const auto* b) { return a->dataOffset < b->dataOffset; });
    for (size_t i = 1; i < byOffset.size(); ++i) {
        if (byOffset[i - 1]->dataOffset + byOffset[i - 1]->length > byOffset[i]->dataOffset) {
            throw ZipException("overlapping ZIP entries: " + byOffset[i]->name);
        }
    }
}

}  // namespace

uint32_t StoredZip::crc32(uint32_t crc, std::span<const uint8_t> bytes) noexcept {
    // libdeflate inverts the register on entry and on exit; ours is the plain register.
    return ~libdeflate_crc32(~crc, bytes.data(), bytes.size());
}

void StoredZip::requireRange(RandomAccessBytes& source, int64_t position, int64_t length) {
    const uint64_t size = source.size();
    if (position < 0 || length < 0 || static_cast<uint64_t>(length) > size
        || static_cast<uint64_t>(position) > size - static_cast<uint64_t>(length)) {
        truncated();
    }
}

std::vector<uint8_t> StoredZip::readRange(RandomAccessBytes& source, int64_t position,
                                          int64_t length) {
    requireRange(source, position, length);
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    const size_t got = source.read(static_cast<uint64_t>(position), bytes);
    if (got != bytes.size()) shortRead(got, bytes.size());
    return bytes;
}

namespace {

[[noreturn]] void damagedDirectory() {
    throw ZipException("damaged ZIP directory");
}

// A 64-bit size or offset as the reader's signed position; past 2^63 it lies outside any source.
int64_t position64(uint64_t value) {
    if (value > static_cast<uint64_t>(StoredZip::MAX_OFFSET)) truncated();
    return static_cast<int64_t>(value);
}

// Where the directory is, what it counts, and where the end records after it begin: no record
// of the directory reaches past that.
struct Directory {
    int64_t start = 0;
    uint64_t count = 0;
    int64_t limit = 0;
};

Directory findDirectory(RandomAccessBytes& source) {
    const uint64_t size = source.size();
    if (size < StoredZip::END_RECORD_SIZE) throw ZipException("not a ZIP archive");
    const uint64_t tailStart =
        size > StoredZip::END_SEARCH_WINDOW ? size - StoredZip::END_SEARCH_WINDOW : 0;
    const std::vector<uint8_t> tailBytes = StoredZip::readRange(
        source, static_cast<int64_t>(tailStart), static_cast<int64_t>(size - tailStart));
    const int64_t end = findEndRecord(tailBytes);
    if (end < 0) throw ZipException("not a ZIP archive");
    const StoredZip::Fields tail(std::vector<uint8_t>(
        tailBytes.begin() + end, tailBytes.begin() + end + StoredZip::END_RECORD_SIZE));
    const int64_t endRecord = static_cast<int64_t>(tailStart) + end;
    Directory directory{.start = tail.getInt(16), .count = tail.getShort(10), .limit = endRecord};

    // The ZIP64 locator, when there is one, lies just before the end record and points at the
    // ZIP64 end record, whose values replace the classic ones.
    const auto locatorAt = endRecord - static_cast<int64_t>(StoredZip::ZIP64_LOCATOR_SIZE);
    if (locatorAt < 0) return directory;
    const StoredZip::Fields locator(
        StoredZip::readRange(source, locatorAt, StoredZip::ZIP64_LOCATOR_SIZE));
    if (locator.getInt(0) != StoredZip::ZIP64_LOCATOR_SIGNATURE) return directory;
    const int64_t zip64At = position64(locator.getLong(8));
    const StoredZip::Fields zip64(
        StoredZip::readRange(source, zip64At, StoredZip::ZIP64_END_RECORD_SIZE));
    if (zip64.getInt(0) != StoredZip::ZIP64_END_SIGNATURE) damagedDirectory();
    directory.count = zip64.getLong(32);
    directory.start = position64(zip64.getLong(48));
    directory.limit = std::min(zip64At, locatorAt);
    return directory;
}

// The classic fields of one directory record, with the ZIP64 values put in where a field holds
// the mark: the extra field's block 0x0001 holds them in this order, each only when marked.
struct RecordValues {
    uint64_t uncompressed = 0;
    uint64_t compressed = 0;
    uint64_t headerOffset = 0;
};

void takeZip64Values(RecordValues& values, const StoredZip::Fields& extra) {
    if (values.uncompressed != StoredZip::ZIP64_MARK && values.compressed != StoredZip::ZIP64_MARK
        && values.headerOffset != StoredZip::ZIP64_MARK) {
        return;
    }
    // Blocks of an id, a length and that many bytes.
    for (size_t at = 0; extra.size() - at >= 4;) {
        const uint32_t length = extra.getShort(at + 2);
        if (length > extra.size() - at - 4) break;
        if (extra.getShort(at) == StoredZip::ZIP64_EXTRA_ID) {
            size_t next = at + 4;
            const size_t blockEnd = next + length;
            const auto take = [&](uint64_t& value) {
                if (value != StoredZip::ZIP64_MARK) return;
                if (blockEnd - next < 8) damagedDirectory();
                value = extra.getLong(next);
                next += 8;
            };
            take(values.uncompressed);
            take(values.compressed);
            take(values.headerOffset);
            return;
        }
        at += 4 + length;
    }
    damagedDirectory();
}

}  // namespace

std::vector<StoredZip::Entry> StoredZip::readEntries(RandomAccessBytes& source) {
    const Directory directory = findDirectory(source);
    int64_t position = directory.start;
    requireRange(source, position, 0);

    // Record by record up to the end records: a count that says more than the directory holds
    // finds bytes that are no record. Room is made only for records that could fit.
    std::vector<Entry> entries;
    const int64_t room = directory.limit > position ? directory.limit - position : 0;
    entries.reserve(static_cast<size_t>(
        std::min<uint64_t>(directory.count, static_cast<uint64_t>(room) / CENTRAL_RECORD_SIZE)));
    for (uint64_t i = 0; i < directory.count; ++i) {
        if (position > directory.limit
            || directory.limit - position < static_cast<int64_t>(CENTRAL_RECORD_SIZE)) {
            damagedDirectory();
        }
        const Fields record(readRange(source, position, CENTRAL_RECORD_SIZE));
        if (record.getInt(0) != CENTRAL_SIGNATURE) damagedDirectory();
        const uint32_t method = record.getShort(10);
        const uint32_t crc = record.getInt(16);
        const uint32_t nameLength = record.getShort(28);
        const uint32_t extraLength = record.getShort(30);
        const uint32_t commentLength = record.getShort(32);
        const int64_t recordEnd = position + static_cast<int64_t>(CENTRAL_RECORD_SIZE) + nameLength
                                  + extraLength + commentLength;
        if (recordEnd > directory.limit) damagedDirectory();

        const int64_t nameAt = position + static_cast<int64_t>(CENTRAL_RECORD_SIZE);
        const std::vector<uint8_t> nameBytes = readRange(source, nameAt, nameLength);
        std::string name(nameBytes.begin(), nameBytes.end());
        RecordValues values{.uncompressed = record.getInt(24),
                            .compressed = record.getInt(20),
                            .headerOffset = record.getInt(42)};
        takeZip64Values(values, Fields(readRange(source, nameAt + nameLength, extraLength)));
        if (method != METHOD_STORED) throw ZipException("compressed entry: " + name);

        const int64_t headerOffset = position64(values.headerOffset);
        const int64_t length = position64(values.compressed);
        const Fields local(readRange(source, headerOffset, LOCAL_HEADER_SIZE));
        if (local.getInt(0) != LOCAL_SIGNATURE) throw ZipException("damaged ZIP entry: " + name);
        // The local header's own lengths locate the data, whatever the central record says.
        const int64_t dataOffset = headerOffset + static_cast<int64_t>(LOCAL_HEADER_SIZE)
                                   + local.getShort(26) + local.getShort(28);
        requireRange(source, dataOffset, length);

        entries.push_back(Entry{std::move(name), dataOffset, crc, length});
        position = recordEnd;
    }
    refuseOverlaps(entries);
    return entries;
}

void StoredZip::verifyEntry(RandomAccessBytes& source, const Entry& entry) {
    requireRange(source, entry.dataOffset, entry.length);
    std::vector<uint8_t> chunk(std::min<size_t>(static_cast<size_t>(entry.length), CHUNK_SIZE));
    uint32_t crc = 0xFFFFFFFFu;
    auto position = static_cast<uint64_t>(entry.dataOffset);
    auto remaining = static_cast<size_t>(entry.length);
    while (remaining > 0) {
        checkCancelled();
        const size_t wanted = std::min(remaining, CHUNK_SIZE);
        const size_t got = source.read(position, std::span(chunk).first(wanted));
        if (got == 0) shortRead(got, wanted);
        crc = crc32(crc, std::span(chunk).first(got));
        position += got;
        remaining -= got;
    }
    if (~crc != entry.crc) throw ZipException("damaged ZIP entry: " + entry.name);
}

std::vector<uint8_t> StoredZip::readEntryData(RandomAccessBytes& source, const Entry& entry) {
    std::vector<uint8_t> data = readRange(source, entry.dataOffset, entry.length);
    if (crcOf(data) != entry.crc) throw ZipException("damaged ZIP entry: " + entry.name);
    return data;
}

std::string StoredZip::readEntryText(RandomAccessBytes& source, const Entry& entry) {
    requireRange(source, entry.dataOffset, entry.length);
    std::string text(static_cast<size_t>(entry.length), '\0');
    const std::span<uint8_t> into(reinterpret_cast<uint8_t*>(text.data()), text.size());
    const size_t got = source.read(static_cast<uint64_t>(entry.dataOffset), into);
    if (got != text.size()) shortRead(got, text.size());
    if (crcOf(into) != entry.crc) throw ZipException("damaged ZIP entry: " + entry.name);
    return text;
}

}  // namespace cartavo::util
