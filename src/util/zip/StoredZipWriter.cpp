#include "util/zip/StoredZipWriter.h"

#include <stdexcept>

#include "util/zip/StoredZipFields.h"
#include "util/zip/ZipException.h"

namespace cartavo::util {
namespace {

std::span<const uint8_t> bytesOf(std::string_view text) noexcept {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The 32-bit field of a value: the value, or the mark that sends the reader to the ZIP64 field.
uint32_t field32(uint64_t value, bool zip64) noexcept {
    return zip64 ? StoredZip::ZIP64_MARK : static_cast<uint32_t>(value);
}

}  // namespace

void StoredZip::Writer::requireOpen() const {
    if (finished_) throw std::logic_error("the ZIP archive is already finished");
}

void StoredZip::Writer::put(std::span<const uint8_t> bytes) {
    sink_.write(bytes);
    offset_ += static_cast<int64_t>(bytes.size());
}

void StoredZip::Writer::add(std::string_view name, std::span<const uint8_t> data) {
    requireOpen();
    // Every limit is checked before a byte of the entry is written.
    if (name.size() > MAX_NAME_BYTES) throw ZipException("entry name too long");
    const uint64_t headerOffset = static_cast<uint64_t>(offset_);
    const bool zip64 = needsZip64(data.size());
    const size_t extraLength = zip64 ? 20 : 0;
    const uint64_t headerLength = LOCAL_HEADER_SIZE + name.size() + extraLength;
    // The directory starts where the entry ends, and must start below the limit too.
    const uint64_t room = static_cast<uint64_t>(MAX_OFFSET) - headerOffset;
    if (headerLength > room || room - headerLength < data.size()) {
        throw ZipException("archive too large");
    }
    const uint32_t crc = crcOf(data);

    Fields header(headerLength);
    header.putInt(LOCAL_SIGNATURE);
    header.putShort(zip64 ? VERSION_ZIP64 : VERSION);
    header.putShort(FLAGS);
    header.putShort(METHOD_STORED);
    header.putShort(MODIFICATION_TIME);
    header.putShort(MODIFICATION_DATE);
    header.putInt(crc);
    header.putInt(field32(data.size(), zip64));  // compressed size
    header.putInt(field32(data.size(), zip64));  // uncompressed size
    header.putShort(static_cast<uint32_t>(name.size()));
    header.putShort(static_cast<uint32_t>(extraLength));
    header.putBytes(bytesOf(name));
    if (zip64) {
        header.putShort(ZIP64_EXTRA_ID);
        header.putShort(16);
        header.putLong(data.size());  // uncompressed
        header.putLong(data.size());  // compressed
    }

    written_.push_back(Written{std::string(name), crc, data.size(), headerOffset});
    put(header.bytes());
    put(data);
}

void StoredZip::Writer::putCentralRecord(const Written& entry) {
    const bool zip64Size = needsZip64(entry.length);
    const bool zip64Offset = needsZip64(entry.headerOffset);
    // The extra field holds the sizes (both, in this order) and the offset, each only when its
    // classic field holds the mark.
    const size_t extraData = (zip64Size ? 16 : 0) + (zip64Offset ? 8 : 0);
    const size_t extraLength = extraData > 0 ? 4 + extraData : 0;
    const uint16_t version = extraLength > 0 ? VERSION_ZIP64 : VERSION;

    Fields record(CENTRAL_RECORD_SIZE + entry.name.size() + extraLength);
    record.putInt(CENTRAL_SIGNATURE);
    record.putShort(version);  // made by
    record.putShort(version);  // needed to extract
    record.putShort(FLAGS);
    record.putShort(METHOD_STORED);
    record.putShort(MODIFICATION_TIME);
    record.putShort(MODIFICATION_DATE);
    record.putInt(entry.crc);
    record.putInt(field32(entry.length, zip64Size));
    record.putInt(field32(entry.length, zip64Size));
    record.putShort(static_cast<uint32_t>(entry.name.size()));
    record.putShort(static_cast<uint32_t>(extraLength));
    record.putShort(0);  // file comment length
    record.putShort(0);  // disk number start
    record.putShort(0);  // internal attributes
    record.putInt(0);    // external attributes
    record.putInt(field32(entry.headerOffset, zip64Offset));
    record.putBytes(bytesOf(entry.name));
    if (extraLength > 0) {
        record.putShort(ZIP64_EXTRA_ID);
        record.putShort(static_cast<uint32_t>(extraData));
        if (zip64Size) {
            record.putLong(entry.length);
            record.putLong(entry.length);
        }
        if (zip64Offset) record.putLong(entry.headerOffset);
    }
    put(record.bytes());
}

void StoredZip::Writer::putEndRecords(uint64_t directoryStart, uint64_t directoryEnd) {
    const uint64_t count = written_.size();
    const uint64_t size = directoryEnd - directoryStart;
    const bool zip64Count = count >= zip64_.count;
    const bool zip64Size = needsZip64(size);
    const bool zip64Start = needsZip64(directoryStart);
    if (zip64Count || zip64Size || zip64Start) {
        const auto zip64End = static_cast<uint64_t>(offset_);
        Fields record(ZIP64_END_RECORD_SIZE);
        record.putInt(ZIP64_END_SIGNATURE);
        record.putLong(ZIP64_END_RECORD_SIZE - 12);  // the size of the rest of the record
        record.putShort(VERSION_ZIP64);              // made by
        record.putShort(VERSION_ZIP64);              // needed to extract
        record.putInt(0);                            // this disk
        record.putInt(0);                            // disk of the directory
        record.putLong(count);                       // entries on this disk
        record.putLong(count);                       // entries in all
        record.putLong(size);
        record.putLong(directoryStart);
        put(record.bytes());

        Fields locator(ZIP64_LOCATOR_SIZE);
        locator.putInt(ZIP64_LOCATOR_SIGNATURE);
        locator.putInt(0);  // disk of the ZIP64 end record
        locator.putLong(zip64End);
        locator.putInt(1);  // disks in all
        put(locator.bytes());
    }

    const uint32_t shortCount = zip64Count ? ZIP64_COUNT_MARK : static_cast<uint32_t>(count);
    Fields end(END_RECORD_SIZE);
    end.putInt(END_SIGNATURE);
    end.putShort(0);  // this disk
    end.putShort(0);  // disk of the directory
    end.putShort(shortCount);
    end.putShort(shortCount);
    end.putInt(field32(size, zip64Size));
    end.putInt(field32(directoryStart, zip64Start));
    end.putShort(0);  // comment length
    put(end.bytes());
}

void StoredZip::Writer::finish() {
    requireOpen();
    const auto directoryStart = static_cast<uint64_t>(offset_);
    for (const Written& entry : written_) putCentralRecord(entry);
    putEndRecords(directoryStart, static_cast<uint64_t>(offset_));
    finished_ = true;
}

}  // namespace cartavo::util
