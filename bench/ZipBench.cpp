// A backup's archive of 1,000 photos of 150 kB: our stored ZIP writer and reader against
// `zip -0 -r` and `unzip` of the same folder, in the same run. Each side reads the photos from
// files and writes the archive to a file (writing), or checks the archive and writes the photos
// back to files (reading), so both do the same work. The photos are random bytes, as
// incompressible as JPEG.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/files/FileBytes.h"
#include "util/files/FileSink.h"
#include "util/zip/StoredZip.h"
#include "util/zip/StoredZipWriter.h"

namespace {

namespace fs = std::filesystem;
using cartavo::util::FileBytes;
using cartavo::util::FileSink;
using cartavo::util::StoredZip;

constexpr int PHOTOS = 1000;
constexpr size_t PHOTO_SIZE = 150 * 1000;

// The folder of photos, made once for the whole run and removed at its end.
class Fixture {
public:
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "cartavo-zipbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        fs::create_directories(root_ / "photos");
        std::mt19937_64 random(42);
        std::vector<uint8_t> photo(PHOTO_SIZE);
        for (int i = 0; i < PHOTOS; ++i) {
            for (auto& b : photo) b = static_cast<uint8_t>(random());
            const std::string name = "scan_" + std::to_string(1000000 + i) + ".jpg";
            const auto sink = FileSink::create((root_ / "photos" / name).string());
            sink->write(photo);
            sink->close();
            names_.push_back(name);
        }
        std::sort(names_.begin(), names_.end());
    }
    ~Fixture() { fs::remove_all(root_); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    [[nodiscard]] const fs::path& root() const { return root_; }
    [[nodiscard]] const std::vector<std::string>& names() const { return names_; }

private:
    fs::path root_;
    std::vector<std::string> names_;
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

std::vector<uint8_t> readFile(const std::string& path) {
    const auto source = FileBytes::open(path);
    std::vector<uint8_t> bytes(source->size());
    if (source->read(0, bytes) != bytes.size()) throw std::runtime_error("short read");
    return bytes;
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

void writeOurs(const fs::path& archive) {
    const Fixture& f = fixture();
    const auto sink = FileSink::create(archive.string());
    StoredZip::Writer writer(*sink);
    for (const std::string& name : f.names()) {
        // One photo in memory at a time, as a backup holds them.
        writer.add("photos/" + name, readFile((f.root() / "photos" / name).string()));
    }
    writer.finish();
    sink->close();
}

void BM_StoredZipWrite(benchmark::State& state) {
    const fs::path archive = fixture().root() / "ours.zip";
    for (auto _ : state) writeOurs(archive);
    state.SetBytesProcessed(state.iterations() * PHOTOS * static_cast<int64_t>(PHOTO_SIZE));
}
BENCHMARK(BM_StoredZipWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipMinusZero(benchmark::State& state) {
    const std::string root = fixture().root().string();
    for (auto _ : state)
        run("cd '" + root + "' && rm -f theirs.zip && zip -0 -r -q theirs.zip photos");
    state.SetBytesProcessed(state.iterations() * PHOTOS * static_cast<int64_t>(PHOTO_SIZE));
}
BENCHMARK(BM_ZipMinusZero)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoredZipRead(benchmark::State& state) {
    const fs::path archive = fixture().root() / "read.zip";
    writeOurs(archive);
    const fs::path out = fixture().root() / "restored";
    for (auto _ : state) {
        // As a restore does it: every entry checked first, then each read and checked again
        // while its file is written.
        const auto source = FileBytes::open(archive.string());
        const auto entries = StoredZip::readEntries(*source);
        for (const auto& entry : entries) StoredZip::verifyEntry(*source, entry);
        for (const auto& entry : entries) {
            const auto data = StoredZip::readEntryData(*source, entry);
            const auto sink = FileSink::create((out / entry.name).string());
            sink->write(data);
            sink->close();
        }
    }
    state.SetBytesProcessed(state.iterations() * PHOTOS * static_cast<int64_t>(PHOTO_SIZE));
}
BENCHMARK(BM_StoredZipRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Unzip(benchmark::State& state) {
    const std::string root = fixture().root().string();
    run("cd '" + root + "' && rm -f theirs.zip && zip -0 -r -q theirs.zip photos");
    for (auto _ : state) run("cd '" + root + "' && unzip -q -o theirs.zip -d unzipped");
    state.SetBytesProcessed(state.iterations() * PHOTOS * static_cast<int64_t>(PHOTO_SIZE));
}
BENCHMARK(BM_Unzip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
