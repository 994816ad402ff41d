#include "util/zip/StoredZipWriter.h"

#include <stdexcept>

#include "util/zip/StoredZipFields.h"
#include "util/zip/ZipException.h"

namespace cartavo::util {
namespace {

std::span<const uint8_t> bytesOf(std::string_view text) noexcept {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

int32_t StoredZip::Writer::checkedOffset() const {
    if (offset_ > MAX_OFFSET) throw ZipException("archive too large");
    return static_cast<int32_t>(offset_);
}

void StoredZip::Writer::requireOpen() const {
    if (finished_) throw std::logic_error("the ZIP archive is already finished");
}

void StoredZip::Writer::put(std::span<const uint8_t> bytes) {
    sink_.write(bytes);
    offset_ += static_cast<int64_t>(bytes.size());
}

void StoredZip::Writer::add(std::string_view name, std::span<const uint8_t> data) {
    requireOpen();
    // Every limit is checked before a byte of the entry is written: the 16-bit count of the end
    // record would wrap at 65,536 and the archive read back empty.
    if (written_.size() >= MAX_ENTRIES) {
        throw ZipException("too many entries: a ZIP archive holds at most 65535");
    }
    if (name.size() > MAX_NAME_BYTES) throw ZipException("entry name too long");
    const int32_t headerOffset = checkedOffset();
    const int64_t end = int64_t{headerOffset}
                        + static_cast<int64_t>(LOCAL_HEADER_SIZE + name.size())
                        + static_cast<int64_t>(data.size());
    // The directory starts where the entry ends, and must start below 2^31 too.
    if (data.size() > static_cast<size_t>(MAX_OFFSET) || end > MAX_OFFSET) {
        throw ZipException("archive too large");
    }
    const uint32_t crc = crcOf(data);
    const auto length = static_cast<uint32_t>(data.size());

    Fields header(LOCAL_HEADER_SIZE + name.size());
    header.putInt(LOCAL_SIGNATURE);
    header.putShort(VERSION);
    header.putShort(FLAGS);
    header.putShort(METHOD_STORED);
    header.putShort(MODIFICATION_TIME);
    header.putShort(MODIFICATION_DATE);
    header.putInt(crc);
    header.putInt(length);  // compressed size
    header.putInt(length);  // uncompressed size
    header.putShort(static_cast<uint32_t>(name.size()));
    header.putShort(0);  // extra field length
    header.putBytes(bytesOf(name));

    written_.push_back(Written{std::string(name), crc, static_cast<int32_t>(length), headerOffset});
    put(header.bytes());
    put(data);
}

void StoredZip::Writer::finish() {
    requireOpen();
    const int32_t directoryStart = checkedOffset();
    for (const Written& entry : written_) {
        Fields record(CENTRAL_RECORD_SIZE + entry.name.size());
        record.putInt(CENTRAL_SIGNATURE);
        record.putShort(VERSION);  // made by
        record.putShort(VERSION);  // needed to extract
        record.putShort(FLAGS);
        record.putShort(METHOD_STORED);
        record.putShort(MODIFICATION_TIME);
        record.putShort(MODIFICATION_DATE);
        record.putInt(entry.crc);
        record.putInt(static_cast<uint32_t>(entry.length));
        record.putInt(static_cast<uint32_t>(entry.length));
        record.putShort(static_cast<uint32_t>(entry.name.size()));
        record.putShort(0);  // extra field length
        record.putShort(0);  // file comment length
        record.putShort(0);  // disk number start
        record.putShort(0);  // internal attributes
        record.putInt(0);    // external attributes
        record.putInt(static_cast<uint32_t>(entry.headerOffset));
        record.putBytes(bytesOf(entry.name));
        put(record.bytes());
    }
    const int32_t directoryEnd = checkedOffset();

    Fields end(END_RECORD_SIZE);
    end.putInt(END_SIGNATURE);
    end.putShort(0);  // this disk
    end.putShort(0);  // disk of the directory
    end.putShort(static_cast<uint32_t>(written_.size()));
    end.putShort(static_cast<uint32_t>(written_.size()));
    end.putInt(static_cast<uint32_t>(directoryEnd - directoryStart));
    end.putInt(static_cast<uint32_t>(directoryStart));
    end.putShort(0);  // comment length
    put(end.bytes());
    finished_ = true;
}

}  // namespace cartavo::util
