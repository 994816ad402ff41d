/*
 * Feeds damaged archives to the ZIP reader and checks that reading ends in a ZipException, with
 * the exact message where the damage is chosen by hand. Archives come from two sources: crafted
 * ones, whose header fields can be set to false values, and ones from the real writer with bytes
 * changed afterwards. Most checks run the same path: read the directory, verify an entry's CRC,
 * then read its data. The later tests limit how much the reader may read for overlapping entries,
 * and try cuts and byte flips at every position of a small archive.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "util/files/ByteArrayBytes.h"
#include "util/files/ByteArraySink.h"
#include "util/zip/StoredZip.h"
#include "util/zip/StoredZipWriter.h"
#include "util/zip/ZipCraft.h"
#include "util/zip/ZipException.h"

namespace cartavo::util {
namespace {

using zipcraft::bytesOf;
using zipcraft::craft;
using zipcraft::CraftArchive;
using zipcraft::CraftEntry;

// Reads the directory and checks every entry, as a restore does before it uses anything.
void readAndVerify(std::span<const uint8_t> archive) {
    ByteArrayBytes source(archive);
    for (const auto& entry : StoredZip::readEntries(source)) {
        // Both ways to an entry's data run here: the check on its own and the read that returns
        // the bytes.
        StoredZip::verifyEntry(source, entry);
        (void)StoredZip::readEntryData(source, entry);
    }
}

// Only a ZipException turns into text. Any other exception leaves this function and fails the
// calling test, and work that succeeds gives a text that equals none of the expected messages.
std::string failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const ZipException& e) {
        return e.what();
    }
    return "(no failure)";
}

CraftEntry entryA() {
    return {.name = "a", .data = bytesOf("abc")};
}

std::vector<uint8_t> valid() {
    return craft({.entries = {entryA()}});
}

// Our writer's archive of entry a in ZIP64 form, one byte of its ZIP64 end record changed.
std::vector<uint8_t> zip64EndAltered(size_t at, uint8_t value) {
    // Thresholds of 0 make even this three-byte entry take the ZIP64 forms, so the archive has a
    // ZIP64 end record to damage.
    ByteArraySink sink;
    StoredZip::Writer writer(sink, {.value = 0, .count = 0});
    writer.add("a", bytesOf("abc"));
    writer.finish();
    std::vector<uint8_t> bytes = sink.toByteArray();
    // The last three records have fixed sizes and no comment follows them, so the position is
    // counted back from the end: 227 - 22 - 20 - 56 = 129.
    const size_t zip64End = bytes.size() - StoredZip::END_RECORD_SIZE
                            - StoredZip::ZIP64_LOCATOR_SIZE - StoredZip::ZIP64_END_RECORD_SIZE;
    // `at` counts from the start of the record, whose numbers are little-endian. Byte 0 is the
    // first of the signature, byte 32 the lowest of the total entry count (1 becomes 2), and byte
    // 55 the highest of the directory offset, so a 1 there adds 2^56.
    bytes.at(zip64End + at) = value;
    return bytes;
}

TEST(StoredZipDamageTest, DamagedArchivesGiveTheirErrors) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<uint8_t> cut = valid();
    // The signature of the end record is still there, but only 21 of its 22 bytes are.
    cut.pop_back();
    std::vector<uint8_t> farEnd = valid();
    // The comment length is a 16-bit field, so an end record starts at most 22 + 65,535 bytes
    // before the end; this one starts one byte further away.
    farEnd.resize(farEnd.size() + 65536, 'x');  // more than any comment can be
    CraftEntry crcWrong = entryA();
    // Only the stored CRC is wrong, so the directory still reads well and the failure comes from
    // checking the data.
    crcWrong.crc = 0x12345678;
    // Several values sit right at a limit. 0x80000000 is the first that a signed 32-bit number
    // can't hold. 0xFFFFFFF0 is just below the ZIP64 mark of all ones, so it counts as a plain
    // offset. The short extra field announces 4 bytes, while a ZIP64 offset takes 8. The
    // signatures differ from the real ones in their lowest byte only. Where a message names an
    // entry, the name is part of the comparison; for an overlap it is the second entry's.
    const std::vector<Case> cases{
        {"shorter than an end record", std::vector<uint8_t>(21, 0), "not a ZIP archive"},
        {"no end record", std::vector<uint8_t>(1000, 'P'), "not a ZIP archive"},
        {"cut inside the end record", cut, "not a ZIP archive"},
        {"end record beyond the search window", farEnd, "not a ZIP archive"},
        {"directory beyond the end", craft({.entries = {entryA()}, .directoryOffset = 5000}),
         "truncated ZIP archive"},
        {"directory offset of 2^31", craft({.entries = {entryA()}, .directoryOffset = 0x80000000u}),
         "truncated ZIP archive"},
        // Read record by record: where the count runs past the directory the end record is found.
        {"more entries counted than the directory holds",
         craft({.entries = {entryA()}, .count = 3}), "damaged ZIP directory"},
        {"a huge count in a small file", craft({.count = 65535}), "damaged ZIP directory"},
        {"a count past the directory of a long comment",
         craft({.entries = {entryA()}, .count = 2, .comment = std::string(200, 'c')}),
         "damaged ZIP directory"},
        {"a ZIP64 mark without its extra field",
         craft({.entries = {{.name = "a", .data = bytesOf("abc"), .size = 0xFFFFFFFFu}}}),
         "damaged ZIP directory"},
        {"a ZIP64 mark beside a short extra field",
         craft({.entries = {{.name = "a",
                             .data = bytesOf("abc"),
                             .centralExtra = {0x01, 0x00, 0x04, 0x00, 3, 0, 0, 0},
                             .headerOffset = 0xFFFFFFFFu}}}),
         "damaged ZIP directory"},
        {"a ZIP64 end record without its signature", zip64EndAltered(0, 0x07),
         "damaged ZIP directory"},
        {"a ZIP64 count past the directory", zip64EndAltered(32, 0x02), "damaged ZIP directory"},
        {"a ZIP64 directory offset past the end", zip64EndAltered(55, 0x01),
         "truncated ZIP archive"},
        {"entry size beyond the end",
         craft({.entries = {{.name = "a", .data = bytesOf("abc"), .size = 4000}}}),
         "truncated ZIP archive"},
        {"entry size of 2^31",
         craft({.entries = {{.name = "a", .data = bytesOf("abc"), .size = 0x80000000u}}}),
         "truncated ZIP archive"},
        {"local header beyond the end",
         craft({.entries = {{.name = "a", .data = bytesOf("abc"), .headerOffset = 90}}}),
         "truncated ZIP archive"},
        {"local header offset of 2^31",
         craft({.entries = {{.name = "a", .data = bytesOf("abc"), .headerOffset = 0xFFFFFFF0u}}}),
         "truncated ZIP archive"},
        {"central record without its signature",
         craft(
             {.entries = {{.name = "a", .data = bytesOf("abc"), .centralSignature = 0x02014B51}}}),
         "damaged ZIP directory"},
        {"compressed entry",
         craft({.entries = {{.name = "a", .data = bytesOf("abc"), .method = 8}}}),
         "compressed entry: a"},
        {"local header without its signature",
         craft({.entries = {{.name = "a", .data = bytesOf("abc"), .localSignature = 0x04034B00}}}),
         "damaged ZIP entry: a"},
        {"two entries over the same data",
         craft({.entries = {entryA(), {.name = "b", .sharesHeaderOf = 0}}}),
         "overlapping ZIP entries: b"},
        {"wrong CRC", craft({.entries = {crcWrong}}), "damaged ZIP entry: a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf([&] { readAndVerify(c.bytes); }), c.message);
    }
}

TEST(StoredZipDamageTest, AnAlteredByteFailsBothChecks) {
    std::vector<uint8_t> bytes = craft({.entries = {{.name = "x", .data = bytesOf("hello")}}});
    // The local header takes 30 bytes and the name 1, so the data starts at 31 and this is its
    // third byte: the first "l" of "hello" becomes "m".
    bytes[31 + 2] ^= 0x01;  // a byte of the data
    ByteArrayBytes source(bytes);
    const auto entries = StoredZip::readEntries(source);  // no CRC is compared here
    // Stops the test here if the count is wrong, as entries[0] is used below.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(failureOf([&] { StoredZip::verifyEntry(source, entries[0]); }),
              "damaged ZIP entry: x");
    // Reading the data has to find the damage by itself, without a call to verifyEntry before it.
    EXPECT_EQ(failureOf([&] { (void)StoredZip::readEntryData(source, entries[0]); }),
              "damaged ZIP entry: x");
}

// A 4 MB entry under a thousand directory records would be a gigabyte of CRC work; it is refused
// after reading little more than the directory.
TEST(StoredZipDamageTest, OverlappingEntriesCostNoMoreThanTheFile) {
    CraftArchive archive{.entries = {{.name = "big", .data = std::vector<uint8_t>(4 << 20, 7)}}};
    for (int i = 0; i < 1000; ++i) {
        // Index 0 is "big", so these records add directory entries but no data of their own.
        archive.entries.push_back({.name = "copy" + std::to_string(i), .sharesHeaderOf = 0});
    }
    const auto bytes = craft(archive);
    // Counts the bytes asked for, not those delivered, so a large request near the end of the file
    // counts in full.
    struct Counting final : RandomAccessBytes {
        explicit Counting(std::span<const uint8_t> b) : inner(b) {}
        uint64_t size() override { return inner.size(); }
        size_t read(uint64_t position, std::span<uint8_t> into) override {
            total += into.size();
            return inner.read(position, into);
        }
        ByteArrayBytes inner;
        uint64_t total = 0;
    } source(bytes);
    // Only the directory is read here: the overlap has to be refused before an entry's data is
    // checked.
    EXPECT_EQ(failureOf([&] { (void)StoredZip::readEntries(source); }),
              "overlapping ZIP entries: copy0");
    // The 1,001 central records take about 53,000 bytes and a search for the end record at most
    // 65,557, which leaves room below the limit; reading the 4 MB of data even once would break
    // it.
    EXPECT_LT(source.total, 200'000u);
}

// Whatever part of a good archive is missing or changed, reading ends in a ZipException or in
// entries that verify; never in another error or a crash.
TEST(StoredZipDamageTest, EveryCutAndEveryFlippedByteIsHandled) {
    ByteArraySink sink;
    StoredZip::Writer writer(sink);
    writer.add("backup.json", bytesOf("{\"format\":1,\"app\":\"Cartavo\"}"));
    writer.add("photos/a.jpg", std::vector<uint8_t>(300, 0xAB));
    // An entry with neither name nor data, so that records with zero lengths are damaged too.
    writer.add("", {});
    writer.finish();
    const std::vector<uint8_t> good = sink.toByteArray();
    // Swallows ZipException alone, so EXPECT_NO_THROW below fails on any other exception. Reading
    // without an error is accepted as well.
    const auto survives = [](std::span<const uint8_t> bytes) {
        try {
            readAndVerify(bytes);
        } catch (const ZipException&) {
        }
    };
    // The first span loses its tail, from an empty input up to one missing byte; the second loses
    // its head, and at n = 0 it is the whole archive.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_NO_THROW(survives(std::span(good).first(n)));
        EXPECT_NO_THROW(survives(std::span(good).subspan(n)));
    }
    for (size_t at = 0; at < good.size(); ++at) {
        // Flips the lowest bit, the highest bit and all bits: a length byte of 0x03 becomes 0x02,
        // 0x83 and 0xFC, so numbers change both a little and a lot.
        for (const uint8_t flip : {0x01, 0x80, 0xFF}) {
            SCOPED_TRACE(at);
            // A fresh copy each time, so exactly one byte differs from the good archive.
            std::vector<uint8_t> bytes = good;
            bytes[at] ^= flip;
            EXPECT_NO_THROW(survives(bytes));
        }
    }
}

}  // namespace
}  // namespace cartavo::util
