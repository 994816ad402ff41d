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
                                          int32_t length) {
    requireRange(source, position, length);
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    const size_t got = source.read(static_cast<uint64_t>(position), bytes);
    if (got != bytes.size()) shortRead(got, bytes.size());
    return bytes;
}

std::vector<StoredZip::Entry> StoredZip::readEntries(RandomAccessBytes& source) {
    const uint64_t size = source.size();
    if (size < END_RECORD_SIZE) throw ZipException("not a ZIP archive");
    const uint64_t tailStart = size > END_SEARCH_WINDOW ? size - END_SEARCH_WINDOW : 0;
    const std::vector<uint8_t> tailBytes =
        readRange(source, static_cast<int64_t>(tailStart), static_cast<int32_t>(size - tailStart));
    const int64_t end = findEndRecord(tailBytes);
    if (end < 0) throw ZipException("not a ZIP archive");
    const Fields tail(
        std::vector<uint8_t>(tailBytes.begin() + end, tailBytes.begin() + end + END_RECORD_SIZE));
    const uint32_t count = tail.getShort(10);
    // Taken as signed: an offset of 2^31 or more becomes negative and fails the range test.
    int64_t position = static_cast<int32_t>(tail.getInt(16));

    // The directory's records must all fit before room is made for them.
    requireRange(source, position, int64_t{count} * CENTRAL_RECORD_SIZE);
    std::vector<Entry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const Fields record(readRange(source, position, CENTRAL_RECORD_SIZE));
        if (record.getInt(0) != CENTRAL_SIGNATURE) throw ZipException("damaged ZIP directory");
        const uint32_t method = record.getShort(10);
        const uint32_t crc = record.getInt(16);
        const auto length = static_cast<int32_t>(record.getInt(20));
        const uint32_t nameLength = record.getShort(28);
        const uint32_t extraLength = record.getShort(30);
        const uint32_t commentLength = record.getShort(32);
        const auto headerOffset = static_cast<int32_t>(record.getInt(42));

        const std::vector<uint8_t> nameBytes =
            readRange(source, position + static_cast<int64_t>(CENTRAL_RECORD_SIZE),
                      static_cast<int32_t>(nameLength));
        std::string name(nameBytes.begin(), nameBytes.end());
        if (method != METHOD_STORED) throw ZipException("compressed entry: " + name);

        const Fields local(readRange(source, headerOffset, LOCAL_HEADER_SIZE));
        if (local.getInt(0) != LOCAL_SIGNATURE) throw ZipException("damaged ZIP entry: " + name);
        // The local header's own lengths locate the data, whatever the central record says.
        const int64_t dataOffset =
            int64_t{headerOffset} + LOCAL_HEADER_SIZE + local.getShort(26) + local.getShort(28);
        requireRange(source, dataOffset, length);

        entries.push_back(Entry{std::move(name), dataOffset, crc, length});
        position += int64_t{CENTRAL_RECORD_SIZE} + nameLength + extraLength + commentLength;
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

}  // namespace cartavo::util
