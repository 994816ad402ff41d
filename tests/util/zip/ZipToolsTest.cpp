#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "util/files/FileBytes.h"
#include "util/files/FileSink.h"
#include "util/zip/BigArchives.h"
#include "util/zip/StoredZip.h"
#include "util/zip/StoredZipWriter.h"
#include "util/zip/ZipCraft.h"

// Our archives checked by the system's own tools, and theirs read by our codec.
namespace cartavo::util {
namespace {

using cartavo::testing::runCommand;
using cartavo::testing::shellQuoted;
using cartavo::testing::TempFolder;
using zipcraft::bytesOf;

struct Named {
    std::string name;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> noise(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> out(size);
    for (auto& b : out) b = static_cast<uint8_t>(random());
    return out;
}

void writeArchive(const std::string& path, const std::vector<Named>& entries,
                  StoredZip::Zip64From zip64 = {}) {
    const auto sink = FileSink::create(path);
    StoredZip::Writer writer(*sink, zip64);
    for (const auto& e : entries) writer.add(e.name, e.data);
    writer.finish();
    sink->close();
}

// Python's zipfile: every CRC checked by testzip, then one "name crc size" line per entry.
constexpr const char* PYTHON_CHECK = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad is not None:
        sys.exit('bad entry: ' + bad)
    for i in z.infolist():
        data = z.read(i)
        print(i.filename, '%08x' % i.CRC, len(data), i.compress_type)
)";

// unzip -t over the whole archive and Python's reading of every entry agree with what was written.
void expectToolsRead(const std::string& path, const std::vector<Named>& entries) {
    const auto unzip = runCommand("unzip -tq " + shellQuoted(path));
    EXPECT_EQ(unzip.exitCode, 0) << unzip.output;
    EXPECT_THAT(unzip.output, ::testing::HasSubstr("No errors detected"));

    const auto python =
        runCommand("python3 -c " + shellQuoted(PYTHON_CHECK) + " " + shellQuoted(path));
    ASSERT_EQ(python.exitCode, 0) << python.output;
    std::string expected;
    for (const auto& e : entries) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", StoredZip::crcOf(e.data));
        expected += e.name + " " + crc + " " + std::to_string(e.data.size()) + " 0\n";
    }
    EXPECT_EQ(python.output, expected);
}

TEST(ZipToolsTest, OurArchivesPassUnzipAndPython) {
    const TempFolder folder;
    std::vector<Named> many;
    for (int i = 0; i < 2000; ++i) many.push_back({"photos/" + std::to_string(i) + ".jpg", {}});
    struct Case {
        const char* name;
        std::vector<Named> entries;
    };
    const std::vector<Case> cases{
        {"one entry", {{"a", bytesOf("abc")}}},
        {"a backup",
         {{"backup.json", bytesOf("{\"format\":1,\"app\":\"Cartavo\"}")},
          {"photos/scan_1.jpg", noise(150'000, 1)},
          {"photos/scan_2.jpg", noise(70'000, 2)},
          {"photos/empty.jpg", {}}}},
        {"names outside ASCII", {{"Pokémon ポケモン.txt", bytesOf("gotta")}}},
        {"many entries", many},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file("archive.zip");
        writeArchive(path, c.entries);
        expectToolsRead(path, c.entries);
    }

    // An empty archive is the same 22 bytes zip itself makes; unzip only warns about it.
    const std::string empty = folder.file("empty.zip");
    writeArchive(empty, {});
    const auto unzip = runCommand("unzip -tq " + shellQuoted(empty));
    EXPECT_THAT(unzip.output, ::testing::HasSubstr("zipfile is empty"));
    const auto python =
        runCommand("python3 -c " + shellQuoted(PYTHON_CHECK) + " " + shellQuoted(empty));
    EXPECT_EQ(python.exitCode, 0) << python.output;
    EXPECT_EQ(python.output, "");
}

// The ZIP64 forms at lowered thresholds: what a large archive holds, in a few kilobytes.
TEST(ZipToolsTest, OurZip64ArchivesPassUnzipAndPython) {
    const TempFolder folder;
    const std::vector<Named> backup{{"backup.json", bytesOf("{\"format\":1,\"app\":\"Cartavo\"}")},
                                    {"photos/scan_1.jpg", noise(150'000, 1)},
                                    {"photos/scan_2.jpg", noise(70'000, 2)},
                                    {"photos/empty.jpg", {}}};
    struct Case {
        const char* name;
        StoredZip::Zip64From from;
    };
    for (const Case& c :
         {Case{"every field", {.value = 0, .count = 0}},
          Case{"offsets past 100 kB", {.value = 100'000}}, Case{"the count alone", {.count = 2}}}) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file("archive.zip");
        writeArchive(path, backup, c.from);
        expectToolsRead(path, backup);
    }
}

// The true thresholds, in a sparse file of 6 GiB that takes a few kilobytes of disk: unzip
// lists the sizes and tests the entries around the large ones, Python reads them.
TEST(ZipToolsTest, ASparseArchivePastFourGigabytesReadsInUnzipAndPython) {
    const TempFolder folder;
    const std::string path = folder.file("large.zip");
    const bigarchives::ZeroPages zeros(bigarchives::FOUR_GIB);
    {
        bigarchives::SparseFileSink sink(path, zeros);
        bigarchives::writeSixGigabytes(sink, zeros);
        sink.close();
    }
    const auto listed = runCommand("unzip -Z -l " + shellQuoted(path));
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_THAT(listed.output, ::testing::HasSubstr(" 4294967296 "));
    EXPECT_THAT(listed.output, ::testing::HasSubstr(" 2147483648 "));
    const auto tested = runCommand("unzip -tq " + shellQuoted(path) + " first between after");
    EXPECT_EQ(tested.exitCode, 0) << tested.output;
    EXPECT_THAT(tested.output, ::testing::HasSubstr("No errors detected"));
    constexpr const char* PYTHON_SMALL = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    print(' '.join(z.read(n).decode() for n in ('first', 'between', 'after')))
    print(z.getinfo('four-gib').file_size)
)";
    const auto python =
        runCommand("python3 -c " + shellQuoted(PYTHON_SMALL) + " " + shellQuoted(path));
    EXPECT_EQ(python.exitCode, 0) << python.output;
    EXPECT_EQ(python.output, "1 22 333\n4294967296\n");
}

TEST(ZipToolsTest, ArchivesOfZipMinusZeroReadBack) {
    const TempFolder folder;
    const std::vector<Named> files{
        {"photos/a.txt", bytesOf("hello")},
        {"photos/empty", {}},
        {"photos/sub/b.bin", noise(100'000, 3)},
        {"photos/Pokémon.txt", bytesOf("utf-8 name")},
    };
    for (const auto& f : files) (void)folder.write(f.name, f.data);
    const std::string in = "cd " + shellQuoted(folder.path().string()) + " && ";
    // Written to a file zip seeks back into the headers; written to a pipe it appends data
    // descriptors instead; -fz makes it write the ZIP64 forms: all must read.
    for (const std::string command :
         {"zip -0 -r -q made.zip photos", "zip -0 -r -q - photos > made.zip",
          "zip -0 -fz -r -q made.zip photos", "zip -0 -fz -r -q - photos > made.zip"}) {
        SCOPED_TRACE(command);
        std::filesystem::remove(folder.path() / "made.zip");
        const auto zip = runCommand(in + command);
        ASSERT_EQ(zip.exitCode, 0) << zip.output;

        const auto source = FileBytes::open(folder.file("made.zip"));
        const auto entries = StoredZip::readEntries(*source);
        std::vector<std::string> names;
        for (const auto& entry : entries) {
            names.push_back(entry.name);
            StoredZip::verifyEntry(*source, entry);
        }
        EXPECT_THAT(names, ::testing::UnorderedElementsAre("photos/", "photos/sub/", "photos/a.txt",
                                                           "photos/empty", "photos/sub/b.bin",
                                                           "photos/Pokémon.txt"));
        for (const auto& f : files) {
            const auto it = std::find_if(entries.begin(), entries.end(),
                                         [&](const auto& e) { return e.name == f.name; });
            ASSERT_NE(it, entries.end()) << f.name;
            EXPECT_EQ(StoredZip::readEntryData(*source, *it), f.data) << f.name;
        }
    }
}

}  // namespace
}  // namespace cartavo::util
