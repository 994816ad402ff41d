#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/zip/StoredZip.h"

namespace cartavo::util::zipcraft {

// Archives built by hand, record by record, with any field wrong on purpose: what our writer
// never makes, other writers might, and damaged files do.
struct CraftEntry {
    std::string name;
    std::vector<uint8_t> data;
    uint16_t method = 0;
    /// Both headers' CRC; the data's own when none.
    std::optional<uint32_t> crc;
    std::vector<uint8_t> localExtra;
    std::vector<uint8_t> centralExtra;
    std::string comment;
    /// The central record's fields when set, instead of the true ones.
    std::optional<uint32_t> size;
    std::optional<uint32_t> headerOffset;
    /// The central record points at the local header of this earlier entry instead of its own.
    std::optional<size_t> sharesHeaderOf;
    uint32_t localSignature = StoredZip::LOCAL_SIGNATURE;
    uint32_t centralSignature = StoredZip::CENTRAL_SIGNATURE;
};

struct CraftArchive {
    std::vector<CraftEntry> entries;
    std::optional<uint16_t> count;
    std::optional<uint32_t> directoryOffset;
    std::string comment;
};

inline void putShort(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
inline void putInt(std::vector<uint8_t>& out, uint32_t v) {
    putShort(out, v & 0xFFFF);
    putShort(out, v >> 16);
}
inline void putText(std::vector<uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}
inline std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::vector<uint8_t> craft(const CraftArchive& archive) {
    std::vector<uint8_t> out;
    std::vector<uint32_t> headers;
    std::vector<uint32_t> crcs;
    for (const CraftEntry& e : archive.entries) {
        headers.push_back(static_cast<uint32_t>(out.size()));
        crcs.push_back(e.sharesHeaderOf ? 0 : e.crc.value_or(StoredZip::crcOf(e.data)));
        if (e.sharesHeaderOf) continue;
        const uint32_t crc = crcs.back();
        putInt(out, e.localSignature);
        putShort(out, 20);
        putShort(out, 0x0800);
        putShort(out, e.method);
        putShort(out, 0);
        putShort(out, 0x21);
        putInt(out, crc);
        putInt(out, static_cast<uint32_t>(e.data.size()));
        putInt(out, static_cast<uint32_t>(e.data.size()));
        putShort(out, static_cast<uint32_t>(e.name.size()));
        putShort(out, static_cast<uint32_t>(e.localExtra.size()));
        putText(out, e.name);
        out.insert(out.end(), e.localExtra.begin(), e.localExtra.end());
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    const auto directory = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < archive.entries.size(); ++i) {
        const CraftEntry& e = archive.entries[i];
        const uint32_t header = e.sharesHeaderOf ? headers[*e.sharesHeaderOf] : headers[i];
        const size_t ownerIndex = e.sharesHeaderOf.value_or(i);
        const CraftEntry& owner = archive.entries[ownerIndex];
        putInt(out, e.centralSignature);
        putShort(out, 20);
        putShort(out, 20);
        putShort(out, 0x0800);
        putShort(out, e.method);
        putShort(out, 0);
        putShort(out, 0x21);
        putInt(out, e.crc.value_or(crcs[ownerIndex]));
        putInt(out, e.size.value_or(static_cast<uint32_t>(owner.data.size())));
        putInt(out, e.size.value_or(static_cast<uint32_t>(owner.data.size())));
        putShort(out, static_cast<uint32_t>(e.name.size()));
        putShort(out, static_cast<uint32_t>(e.centralExtra.size()));
        putShort(out, static_cast<uint32_t>(e.comment.size()));
        putShort(out, 0);
        putShort(out, 0);
        putInt(out, 0);
        putInt(out, e.headerOffset.value_or(header));
        putText(out, e.name);
        out.insert(out.end(), e.centralExtra.begin(), e.centralExtra.end());
        putText(out, e.comment);
    }
    const auto directoryEnd = static_cast<uint32_t>(out.size());
    const auto count = archive.count.value_or(static_cast<uint16_t>(archive.entries.size()));
    putInt(out, StoredZip::END_SIGNATURE);
    putShort(out, 0);
    putShort(out, 0);
    putShort(out, count);
    putShort(out, count);
    putInt(out, directoryEnd - directory);
    putInt(out, archive.directoryOffset.value_or(directory));
    putShort(out, static_cast<uint32_t>(archive.comment.size()));
    putText(out, archive.comment);
    return out;
}

}  // namespace cartavo::util::zipcraft
