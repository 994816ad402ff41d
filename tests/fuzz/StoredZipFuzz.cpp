// libFuzzer target over the stored ZIP reader: whatever the bytes, reading the directory and
// checking every entry ends in entries or a ZipException, never in a crash, another error, an
// allocation the input cannot justify (run with -malloc_limit_mb) or CRC work beyond the input's
// size.

#include <cstddef>
#include <cstdint>
#include <span>

#include "util/files/ByteArrayBytes.h"
#include "util/zip/StoredZip.h"
#include "util/zip/ZipException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using cartavo::util::StoredZip;
    using cartavo::util::ZipException;
    cartavo::util::ByteArrayBytes source(std::span(data, size));
    try {
        const auto entries = StoredZip::readEntries(source);
        uint64_t declared = 0;
        for (const auto& entry : entries) {
            declared += static_cast<uint64_t>(entry.length);
            try {
                StoredZip::verifyEntry(source, entry);
                const auto bytes = StoredZip::readEntryData(source, entry);
                if (bytes.size() != static_cast<size_t>(entry.length)) __builtin_trap();
            } catch (const ZipException&) {  // one damaged entry; the others are still read
            }
        }
        // Entries never share data bytes, so checking them all costs at most the input.
        if (declared > size) __builtin_trap();
    } catch (const ZipException&) {
    }
    return 0;
}
