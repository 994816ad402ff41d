// The collection's database with 10,000 scans: inserting them one write transaction each, as
// the app saves scans, and reading the whole list newest first, as the scan list's stream does
// after every change. Goal: the read under 20 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/scannedgame/local/AppDatabase.h"
#include "util/time/TimeZone.h"

namespace {

using namespace cartavo;

constexpr int SCANS = 10'000;

class NoLegacyPlatforms final : public data::LegacyPlatforms {
public:
    std::optional<std::string> keyOf(std::string_view /*name*/) const override { return {}; }
    std::optional<data::IgdbConsole> igdbConsole(int64_t /*id*/) const override { return {}; }
};

// A database in a fresh private folder, removed with it.
class BenchDatabase {
public:
    BenchDatabase() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cartavo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        db_ = std::make_unique<data::AppDatabase>(folder_, zones_, platforms_);
    }
    ~BenchDatabase() {
        db_.reset();
        std::filesystem::remove_all(folder_);
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    data::AppDatabase& operator*() { return *db_; }
    data::AppDatabase* operator->() { return db_.get(); }

private:
    std::filesystem::path folder_;
    util::FixedTimeZoneProvider zones_{util::TimeZone::utc()};
    NoLegacyPlatforms platforms_;
    std::unique_ptr<data::AppDatabase> db_;
};

// A scan as the app stores one: a photo, a price and two alternatives.
data::ScannedGameEntity scanNumber(int i) {
    return {.title = "Game number " + std::to_string(i),
            .platform = i % 2 == 0 ? "Super Nintendo" : "Mega Drive",
            .region = "PAL",
            .releaseYear = 1990 + i % 10,
            .confidence = 0.87f,
            .imageUri = "scan-1700000000000-" + std::to_string(i) + ".jpg",
            // Shuffled times, so that the newest-first order is real work.
            .scannedAt = 1'700'000'000'000 + static_cast<int64_t>((i * 7919) % SCANS) * 1000,
            .priceSnapshotCents = 1999 + i,
            .priceSnapshotCondition = "CIB",
            .pricedAt = 1'700'000'000'000,
            .alternativesJson =
                R"([{"title":"Another game","platform":"Mega Drive","confidence":0.4},)"
                R"({"title":"A third game","platform":"Game Gear"}])",
            .detectedCondition = "LOOSE",
            .barcode = "0123456789012",
            .priceSnapshotCurrency = "EUR"};
}

void fill(data::AppDatabase& db) {
    for (int i = 0; i < SCANS; ++i) db.scannedGameDao().insert(scanNumber(i));
}

void BM_Insert10000Scans(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<BenchDatabase>();
        (void)(*db)->backupDao().scans();  // opens and creates the file
        state.ResumeTiming();
        fill(**db);
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * SCANS);
}
BENCHMARK(BM_Insert10000Scans)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Read10000ScansNewestFirst(benchmark::State& state) {
    BenchDatabase db;
    fill(*db);
    // The stream's first list, looked at where it is emitted, as a subscriber's mapping does;
    // first() alone would add a deep copy of the list.
    const auto count = db->scannedGameDao().observeAll().map(
        [](const std::vector<data::ScannedGameEntity>& scans) { return scans.size(); });
    for (auto _ : state) {
        const size_t rows = count.first();
        if (rows != SCANS) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * SCANS);
}
BENCHMARK(BM_Read10000ScansNewestFirst)->Unit(benchmark::kMillisecond);

}  // namespace
