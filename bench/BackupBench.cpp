// A backup of 1,000 photos of 150 kB and its restore through the backup repository, over a real
// database and photo folder, against `zip -0 -r` and `unzip` of the same photo folder in the same
// run. Built as bench_backup_large (CARTAVO_BENCH_LARGE) it does the same for 1,536 photos of
// 2 MiB, 3 GiB in all, an archive in ZIP64 form; that one needs some 16 GiB of disk in
// $CARTAVO_BENCH_DIR (else the system's temporary folder, which must not be a small tmpfs) and
// removes it all at its end. The repository's backup reads the tables and each photo and writes the
// archive to a file; its restore checks the whole archive, writes the photos and the rows into a
// fresh data folder and waits until they are on the disk (each photo and the folder, then the
// commit), which unzip does not. The photos are random bytes, as incompressible as JPEG. The
// machine may be busy: run with --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true to compare medians of interleaved runs.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "data/backup/BackupRepositoryImpl.h"
#include "data/backup/DatabaseBackupTables.h"
#include "data/image/FolderImageFileStore.h"
#include "data/scannedgame/local/AppDatabase.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "util/files/FileBytes.h"
#include "util/files/FileSink.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace {

namespace fs = std::filesystem;
using namespace cartavo;

#ifdef CARTAVO_BENCH_LARGE
constexpr int PHOTOS = 1536;
constexpr size_t PHOTO_SIZE = size_t{2} << 20;
#else
constexpr int PHOTOS = 1000;
constexpr size_t PHOTO_SIZE = 150 * 1000;
#endif

// One data folder: the database, the photo folder "scans" and the repository over them.
struct Device {
    explicit Device(const fs::path& folder)
        : database(folder, zones, platforms),
          photos(folder, "scans"),
          tables(database),
          backups(tables, photos, util::SystemClock::instance()) {}

    util::FixedTimeZoneProvider zones{util::TimeZone::utc()};
    testing::FakeLegacyPlatforms platforms;
    data::AppDatabase database;
    data::FolderImageFileStore photos;
    data::DatabaseBackupTables tables;
    data::BackupRepositoryImpl backups;
};

// A collection of PHOTOS scans with a photo each, made once for the whole run and removed at its
// end, with the repository's archive of it.
class Fixture {
public:
    Fixture() {
        const char* chosen = std::getenv("CARTAVO_BENCH_DIR");
        const fs::path base =
            chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : fs::temp_directory_path();
        std::string pattern = (base / "cartavo-backupbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        Device device(collection());
        std::mt19937_64 random(42);
        std::vector<uint8_t> photo(PHOTO_SIZE);
        data::BackupRows rows;
        for (int i = 0; i < PHOTOS; ++i) {
            for (size_t at = 0; at < photo.size(); at += 8) {
                const uint64_t word = random();
                std::memcpy(photo.data() + at, &word, std::min<size_t>(8, photo.size() - at));
            }
            const std::string name = "scan-1741262400000-" + std::to_string(i) + ".jpg";
            device.photos.writeDeferred(name, photo);
            rows.scans.push_back({.id = i + 1,
                                  .title = "Game " + std::to_string(i),
                                  .platform = "NES",
                                  .confidence = 0.9f,
                                  .imageUri = name,
                                  .scannedAt = 1741262400000 + i});
        }
        device.photos.flush();
        device.tables.replace(rows);
        backUp(device, archive());
    }
    ~Fixture() { fs::remove_all(root_); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    [[nodiscard]] fs::path collection() const { return root_ / "collection"; }
    [[nodiscard]] fs::path archive() const { return root_ / "ours.zip"; }
    [[nodiscard]] const fs::path& root() const { return root_; }

    static void backUp(Device& device, const fs::path& archive) {
        const auto sink = util::FileSink::create(archive.string());
        device.backups.create(*sink);
        sink->close();
    }

private:
    fs::path root_;
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * PHOTOS * static_cast<int64_t>(PHOTO_SIZE));
}

// Outside the timing: what earlier runs left for the disk to write goes first, so that no run
// pays for another's writeback.
void settleDisk(benchmark::State& state) {
    state.PauseTiming();
    ::sync();
    state.ResumeTiming();
}

// Each benchmark removes what it wrote, so that the disk holds the collection, its archive and
// one copy more at a time.
void removeAtEnd(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void BM_RepositoryBackup(benchmark::State& state) {
    Device device(fixture().collection());
    const fs::path archive = fixture().root() / "backup.zip";
    for (auto _ : state) {
        settleDisk(state);
        Fixture::backUp(device, archive);
    }
    removeAtEnd(archive);
    setBytes(state);
}
BENCHMARK(BM_RepositoryBackup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipMinusZero(benchmark::State& state) {
    const std::string root = fixture().root().string();
    for (auto _ : state) {
        state.PauseTiming();
        removeAtEnd(fixture().root() / "theirs.zip");
        ::sync();
        state.ResumeTiming();
        run("cd '" + root + "/collection' && zip -0 -r -q ../theirs.zip scans");
    }
    removeAtEnd(fixture().root() / "theirs.zip");
    setBytes(state);
}
BENCHMARK(BM_ZipMinusZero)->Unit(benchmark::kMillisecond)->UseRealTime();

// Into a data folder of its own each time, made and removed outside the timing.
void BM_RepositoryRestore(benchmark::State& state) {
    const fs::path target = fixture().root() / "restored";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        auto device = std::make_unique<Device>(target);
        (void)device->backups.current();  // the database made before the timing
        ::sync();
        state.ResumeTiming();
        const auto source = util::FileBytes::open(fixture().archive().string());
        benchmark::DoNotOptimize(device->backups.restore(*source));
    }
    removeAtEnd(target);
    setBytes(state);
}
BENCHMARK(BM_RepositoryRestore)->Unit(benchmark::kMillisecond)->UseRealTime();

// Over the collection it was made of: every photo is there already with the same bytes.
void BM_RepositoryRestoreOverTheSameCollection(benchmark::State& state) {
    Device device(fixture().collection());
    for (auto _ : state) {
        settleDisk(state);
        const auto source = util::FileBytes::open(fixture().archive().string());
        benchmark::DoNotOptimize(device.backups.restore(*source));
    }
    setBytes(state);
}
BENCHMARK(BM_RepositoryRestoreOverTheSameCollection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Unzip(benchmark::State& state) {
    const std::string root = fixture().root().string();
    run("cd '" + root + "/collection' && rm -f ../theirs.zip && zip -0 -r -q ../theirs.zip scans");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(fixture().root() / "unzipped");
        ::sync();
        state.ResumeTiming();
        run("cd '" + root + "' && unzip -q theirs.zip -d unzipped");
    }
    removeAtEnd(fixture().root() / "unzipped");
    removeAtEnd(fixture().root() / "theirs.zip");
    setBytes(state);
}
BENCHMARK(BM_Unzip)->Unit(benchmark::kMillisecond)->UseRealTime();

// unzip with the files on the disk when it ends, by `sync -f` (syncfs): the simple way to that
// promise, which also waits for whatever else the file system has still to write.
void BM_UnzipThenSync(benchmark::State& state) {
    const std::string root = fixture().root().string();
    run("cd '" + root + "/collection' && rm -f ../theirs.zip && zip -0 -r -q ../theirs.zip scans");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(fixture().root() / "unzipped");
        ::sync();
        state.ResumeTiming();
        run("cd '" + root + "' && unzip -q theirs.zip -d unzipped && sync -f unzipped");
    }
    removeAtEnd(fixture().root() / "unzipped");
    removeAtEnd(fixture().root() / "theirs.zip");
    setBytes(state);
}
BENCHMARK(BM_UnzipThenSync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
