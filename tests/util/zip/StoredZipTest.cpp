#include "util/zip/StoredZip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/files/ByteArrayBytes.h"
#include "util/files/ByteArraySink.h"
#include "util/zip/BigArchives.h"
#include "util/zip/StoredZipFields.h"
#include "util/zip/StoredZipWriter.h"
#include "util/zip/ZipCraft.h"
#include "util/zip/ZipException.h"

namespace cartavo::util {
namespace {

using bigarchives::HoleArchive;
using bigarchives::ZeroPages;
using Fields = StoredZip::Fields;
using zipcraft::bytesOf;
using zipcraft::CraftArchive;
using zipcraft::CraftEntry;

std::vector<uint8_t> fromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    std::string digits;
    for (const char c : hex) {
        if (c != ' ' && c != '\n') digits += c;
    }
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

struct Named {
    std::string name;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> archiveOf(const std::vector<Named>& entries) {
    ByteArraySink sink;
    StoredZip::Writer writer(sink);
    for (const auto& e : entries) writer.add(e.name, e.data);
    writer.finish();
    return sink.toByteArray();
}

// Records every read, to show what the reader costs.
class CountingBytes final : public RandomAccessBytes {
public:
    explicit CountingBytes(std::span<const uint8_t> bytes) : inner_(bytes) {}
    uint64_t size() override { return inner_.size(); }
    size_t read(uint64_t position, std::span<uint8_t> into) override {
        largest = std::max(largest, into.size());
        total += into.size();
        return inner_.read(position, into);
    }
    size_t largest = 0;
    uint64_t total = 0;

private:
    ByteArrayBytes inner_;
};

TEST(StoredZipTest, CrcIsTheCrc32OfZip) {
    struct Case {
        const char* text;
        uint32_t crc;
    };
    for (const Case& c : {Case{"123456789", 0xCBF43926}, Case{"abc", 0x352441C2}, Case{"", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StoredZip::crcOf(bytesOf(c.text)), c.crc);
    }
    // The register carries over between pieces, as the chunked check needs.
    const auto digits = bytesOf("123456789");
    const uint32_t first = StoredZip::crc32(0xFFFFFFFF, std::span(digits).first(4));
    EXPECT_EQ(~StoredZip::crc32(first, std::span(digits).subspan(4)), 0xCBF43926u);
}

TEST(StoredZipTest, AnEmptyArchiveIsTheBareEndRecord) {
    const auto archive = archiveOf({});
    EXPECT_EQ(archive, fromHex("504B0506 0000 0000 0000 0000 00000000 00000000 0000"));
    ByteArrayBytes source(archive);
    EXPECT_THAT(StoredZip::readEntries(source), ::testing::IsEmpty());
}

TEST(StoredZipTest, OneEntryHasTheExactBytes) {
    const auto archive = archiveOf({{"a", bytesOf("abc")}});
    EXPECT_EQ(archive, fromHex(
                           // local header at 0, name, data at 31..33
                           "504B0304 1400 0008 0000 0000 2100 C2412435 03000000 03000000 0100 0000"
                           "61 616263"
                           // central record at 34
                           "504B0102 1400 1400 0008 0000 0000 2100 C2412435 03000000 03000000"
                           "0100 0000 0000 0000 0000 00000000 00000000 61"
                           // end record at 81: counts 1, directory of 47 bytes at 34
                           "504B0506 0000 0000 0100 0100 2F000000 22000000 0000"));
    ASSERT_EQ(archive.size(), 103u);
    ByteArrayBytes source(archive);
    const auto entries = StoredZip::readEntries(source);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0],
              (StoredZip::Entry{.name = "a", .dataOffset = 31, .crc = 0x352441C2, .length = 3}));
    EXPECT_EQ(StoredZip::readEntryData(source, entries[0]), bytesOf("abc"));
}

TEST(StoredZipTest, EntriesReadBackAsWritten) {
    std::vector<uint8_t> large(200'000);
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7 + i / 251);
    const std::vector<Named> written{
        {"backup.json", bytesOf("{\"format\":1}")},
        {"empty", {}},                                     // CRC 0, sizes 0
        {"photos/Pokémon ポケモン.jpg", bytesOf("jpeg")},  // lengths count bytes, not letters
        {"photos/", {}},                                   // a folder entry is an entry like any
        {"empty", bytesOf("again")},                       // repeated names are all kept
        {"photos/large.jpg", large},                       // several chunks of the check
    };
    const auto archive = archiveOf(written);
    CountingBytes source(archive);
    const auto entries = StoredZip::readEntries(source);
    ASSERT_EQ(entries.size(), written.size());

    source.largest = 0;
    source.total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(written[i].name);
        EXPECT_EQ(entries[i].name, written[i].name);
        EXPECT_EQ(entries[i].length, static_cast<int64_t>(written[i].data.size()));
        StoredZip::verifyEntry(source, entries[i]);
    }
    EXPECT_LE(source.largest, StoredZip::CHUNK_SIZE);
    EXPECT_EQ(source.total, 200'000u + 12 + 4 + 5);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(StoredZip::readEntryData(source, entries[i]), written[i].data);
    }
}

TEST(StoredZipTest, ReadsWhatOtherWritersMayPut) {
    struct Case {
        const char* name;
        CraftArchive archive;
    };
    const std::vector<Case> cases{
        {"an archive comment of the largest size",
         {.entries = {{.name = "a", .data = bytesOf("abc")}}, .comment = std::string(65535, 'c')}},
        {"extra fields and an entry comment",
         {.entries = {{.name = "a",
                       .data = bytesOf("abc"),
                       .localExtra = {1, 2, 3, 4, 5},
                       .centralExtra = {9, 9},
                       .comment = "note"}}}},
        // The central record says no extra field; the local one's decides where the data is.
        {"local lengths that differ from the central ones",
         {.entries = {{.name = "a", .data = bytesOf("abc"), .localExtra = {0, 0, 0}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = zipcraft::craft(c.archive);
        ByteArrayBytes source(bytes);
        const auto entries = StoredZip::readEntries(source);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(StoredZip::readEntryData(source, entries[0]), bytesOf("abc"));
    }
}

TEST(StoredZipTest, AnEndRecordInsideTheCommentIsTakenAsTheEnd) {
    // The signature nearest the end wins: here a second, empty directory in the comment.
    const std::string fakeEnd("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
    const auto bytes = zipcraft::craft(
        {.entries = {{.name = "a", .data = bytesOf("abc")}}, .comment = "x" + fakeEnd});
    ByteArrayBytes source(bytes);
    EXPECT_THAT(StoredZip::readEntries(source), ::testing::IsEmpty());
}

TEST(StoredZipTest, NamesPastTheirFieldAreRefused) {
    ByteArraySink sink;
    StoredZip::Writer names(sink);
    EXPECT_THROW(names.add(std::string(65536, 'n'), {}), ZipException);
    EXPECT_EQ(sink.size(), 0u);
    names.add(std::string(65535, 'n'), {});
    EXPECT_EQ(sink.size(), 30u + 65535);
}

// The field of all ones is the mark of ZIP64, so 65,535 entries already take the ZIP64 end
// records; one fewer is a classic archive.
TEST(StoredZipTest, EntriesPastTheSixteenBitCountsTakeTheZip64EndRecords) {
    for (const size_t count : {size_t{65534}, size_t{65535}, size_t{70000}}) {
        SCOPED_TRACE(count);
        ByteArraySink sink;
        StoredZip::Writer writer(sink);
        for (size_t i = 0; i < count; ++i) writer.add(std::to_string(i), {});
        writer.finish();
        const std::vector<uint8_t> archive = sink.toByteArray();
        const Fields end(std::vector<uint8_t>(archive.end() - 22, archive.end()));
        const bool zip64 = count >= 65535;
        EXPECT_EQ(end.getShort(10), zip64 ? 0xFFFFu : count);
        const Fields locator(std::vector<uint8_t>(archive.end() - 42, archive.end() - 22));
        EXPECT_EQ(locator.getInt(0) == StoredZip::ZIP64_LOCATOR_SIGNATURE, zip64);

        ByteArrayBytes source(archive);
        const auto entries = StoredZip::readEntries(source);
        ASSERT_EQ(entries.size(), count);
        EXPECT_EQ(entries.back().name, std::to_string(count - 1));
    }
}

// With the thresholds at 0 every field takes its ZIP64 form: the layout Info-ZIP's zip writes.
TEST(StoredZipTest, Zip64FormsHaveTheExactBytes) {
    ByteArraySink sink;
    StoredZip::Writer writer(sink, {.value = 0, .count = 0});
    writer.add("a", bytesOf("abc"));
    writer.finish();
    EXPECT_EQ(sink.toByteArray(),
              fromHex(
                  // local header at 0: version 45, both sizes marked, a 20-byte extra field
                  "504B0304 2D00 0008 0000 0000 2100 C2412435 FFFFFFFF FFFFFFFF 0100 1400 61"
                  "0100 1000 0300000000000000 0300000000000000"
                  "616263"
                  // central record at 54: sizes and offset marked, all three in its extra field
                  "504B0102 2D00 2D00 0008 0000 0000 2100 C2412435 FFFFFFFF FFFFFFFF"
                  "0100 1C00 0000 0000 0000 00000000 FFFFFFFF 61"
                  "0100 1800 0300000000000000 0300000000000000 0000000000000000"
                  // ZIP64 end record at 129: one entry, a directory of 75 bytes at 54
                  "504B0606 2C00000000000000 2D00 2D00 00000000 00000000"
                  "0100000000000000 0100000000000000 4B00000000000000 3600000000000000"
                  // its locator, then the end record with every field marked
                  "504B0607 00000000 8100000000000000 01000000"
                  "504B0506 0000 0000 FFFF FFFF FFFFFFFF FFFFFFFF 0000"));
    ByteArrayBytes source(sink.bytes());
    const auto entries = StoredZip::readEntries(source);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0],
              (StoredZip::Entry{.name = "a", .dataOffset = 51, .crc = 0x352441C2, .length = 3}));
    EXPECT_EQ(StoredZip::readEntryData(source, entries[0]), bytesOf("abc"));
}

// An archive of 6 GiB whose large entries are holes: an entry of 2 GiB and the headers after it
// take their ZIP64 forms, and so does one of 4 GiB, past any 32-bit field. Only the headers and
// the small entries are read back.
TEST(StoredZipTest, SizesAndOffsetsPastFourGigabytesTakeTheirZip64Form) {
    const uint64_t four = bigarchives::FOUR_GIB;
    const ZeroPages zeros(four);
    HoleArchive archive(zeros);
    bigarchives::writeSixGigabytes(archive, zeros);
    ASSERT_GT(archive.size(), 6 * (uint64_t{1} << 30));

    const auto entries = StoredZip::readEntries(archive);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].length, int64_t{1} << 31);
    EXPECT_GT(entries[2].dataOffset, int64_t{1} << 31);
    EXPECT_LT(entries[2].dataOffset, static_cast<int64_t>(four));
    EXPECT_EQ(entries[3].length, static_cast<int64_t>(four));
    EXPECT_GT(entries[4].dataOffset, static_cast<int64_t>(four));
    EXPECT_EQ(StoredZip::readEntryData(archive, entries[0]), bytesOf("1"));
    EXPECT_EQ(StoredZip::readEntryData(archive, entries[2]), bytesOf("22"));
    EXPECT_EQ(StoredZip::readEntryData(archive, entries[4]), bytesOf("333"));
    EXPECT_EQ(entries[3].crc, StoredZip::crcOf(zeros.first(four)));
    // From 2 GiB on the ZIP64 form: the local header of "two-gib" marks its sizes, the one of
    // "first" before it is classic.
    const Fields first(StoredZip::readRange(archive, 0, 30));
    EXPECT_EQ(first.getShort(4), 20u);
    const Fields twoGib(StoredZip::readRange(archive, entries[0].dataOffset + 1, 30));
    EXPECT_EQ(twoGib.getShort(4), 45u);
    EXPECT_EQ(twoGib.getInt(18), StoredZip::ZIP64_MARK);
    EXPECT_EQ(twoGib.getShort(28), 20u) << "the ZIP64 extra field";
}

TEST(ByteArrayTest, BytesReadUpToTheEnd) {
    const auto bytes = bytesOf("hello");
    ByteArrayBytes source(bytes);
    std::vector<uint8_t> into(3);
    EXPECT_EQ(source.size(), 5u);
    EXPECT_EQ(source.read(1, into), 3u);
    EXPECT_EQ(into, bytesOf("ell"));
    EXPECT_EQ(source.read(3, into), 2u);
    EXPECT_EQ(source.read(5, into), 0u);
    EXPECT_EQ(source.read(6, into), 0u);
}

TEST(ByteArrayTest, SinkGrowsByDoublingOrByWhatAWriteNeeds) {
    struct Case {
        const char* name;
        std::vector<size_t> writes;
        size_t capacity;
    };
    for (const Case& c : {
             Case{"fresh", {}, 4096},
             Case{"twice the room", {5000}, 8192},
             Case{"twice again", {5000, 10000}, 16384},
             Case{"what the write needs", {20000}, 20000},
             Case{"an exact fit does not grow", {4096}, 4096},
         }) {
        SCOPED_TRACE(c.name);
        ByteArraySink sink;
        std::vector<uint8_t> expected;
        for (const size_t n : c.writes) {
            std::vector<uint8_t> chunk(n);
            for (size_t i = 0; i < n; ++i) chunk[i] = static_cast<uint8_t>(expected.size() + i);
            sink.write(chunk);
            expected.insert(expected.end(), chunk.begin(), chunk.end());
        }
        sink.close();  // and it stays usable
        EXPECT_EQ(sink.capacity(), c.capacity);
        EXPECT_EQ(sink.toByteArray(), expected);
    }
}

}  // namespace
}  // namespace cartavo::util
