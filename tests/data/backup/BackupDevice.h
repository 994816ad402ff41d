#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/backup/BackupRepositoryImpl.h"
#include "data/backup/BackupRows.h"
#include "data/backup/DatabaseBackupTables.h"
#include "data/image/FolderImageFileStore.h"
#include "data/scannedgame/local/AppDatabase.h"
#include "support/TempFolder.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "util/files/ByteArrayBytes.h"
#include "util/files/ByteArraySink.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"
#include "util/zip/StoredZipWriter.h"

namespace cartavo::data::backuptest {

using Bytes = std::vector<uint8_t>;
/// Files by their path below a data folder ("scans/a.jpg").
using Files = std::map<std::string, Bytes>;

inline Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

/// Bytes that differ for each `seed`, `size` of them.
inline Bytes photo(int seed, size_t size = 600) {
    Bytes bytes(size);
    uint32_t x = 2654435761u * static_cast<uint32_t>(seed + 1);
    for (auto& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

/// A stored ZIP of these entries, in this order.
inline Bytes zipOf(const std::vector<std::pair<std::string, Bytes>>& entries) {
    util::ByteArraySink sink;
    util::StoredZip::Writer writer(sink);
    for (const auto& [name, data] : entries) writer.add(name, data);
    writer.finish();
    return sink.toByteArray();
}

/// One device's data: the database and the photo folder "scans" in a data folder, and the
/// backup repository over them at a fixed time.
struct BackupDevice {
    /// A device of its own in a new temporary folder, removed with it.
    BackupDevice() : temporary(std::make_unique<testing::TempFolder>()) {}
    /// A device over an existing data folder, as after a restart.
    explicit BackupDevice(std::filesystem::path folder) : dataFolder(std::move(folder)) {}

    /// Puts these rows and photo files (by name in the photo folder) in place.
    void store(const BackupRows& rows, const std::map<std::string, Bytes>& photos) {
        tables.replace(rows);
        for (const auto& [name, bytes] : photos) images.writeDeferred(name, bytes);
        images.flush();
    }
    [[nodiscard]] BackupRows rows() { return tables.read(); }

    /// Every file below the data folder but the database's own.
    [[nodiscard]] Files files() const {
        Files all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder)) {
            if (!entry.is_regular_file()) continue;
            const std::string path = entry.path().lexically_relative(dataFolder).string();
            if (path.starts_with(DATABASE_NAME)) continue;
            all[path] = testing::TempFolder::read(entry.path());
        }
        return all;
    }
    [[nodiscard]] Bytes photoBytes(const std::string& name) const {
        return testing::TempFolder::read(dataFolder / "scans" / name);
    }

    [[nodiscard]] Bytes backup() {
        util::ByteArraySink sink;
        backups.create(sink);
        return sink.toByteArray();
    }
    domain::BackupSummary restore(const Bytes& archive) {
        util::ByteArrayBytes source(archive);
        return backups.restore(source);
    }
    domain::BackupSummary inspect(const Bytes& archive) {
        util::ByteArrayBytes source(archive);
        return backups.inspect(source);
    }

    std::unique_ptr<testing::TempFolder> temporary;
    std::filesystem::path dataFolder = temporary ? temporary->path() : std::filesystem::path();
    util::FixedTimeZoneProvider zones{util::TimeZone::utc()};
    testing::FakeLegacyPlatforms platforms;
    AppDatabase database{dataFolder, zones, platforms};
    FolderImageFileStore images{dataFolder, "scans"};
    DatabaseBackupTables tables{database};
    util::ManualClock clock{util::Instant::fromEpochMilliseconds(1741262400000)};
    BackupRepositoryImpl backups{tables, images, clock};
};

/// A collection of every kind: scans with and without photos and prices, items made from scans
/// and typed ones, two sharing a photo, and days of value history.
inline BackupRows sampleRows() {
    BackupRows rows;
    rows.scans = {
        {.id = 3,
         .title = "Zelda",
         .platform = "NES",
         .region = "PAL",
         .releaseYear = 1987,
         .confidence = 0.9f,
         .imageUri = "scan-1-0.jpg",
         .scannedAt = 1741000000000,
         .priceSnapshotCents = 899,
         .priceSnapshotCondition = "CIB",
         .pricedAt = 1741000100000,
         .alternativesJson = R"([{"title":"Zelda II","platform":"NES","confidence":0.4}])",
         .detectedCondition = "LOOSE",
         .barcode = "045496630133",
         .verifiedByUser = true,
         .priceSnapshotCurrency = "EUR"},
        {.id = 7,
         .title = "Tetris",
         .platform = "Game Boy",
         .confidence = 0.3f,
         .scannedAt = 1741000300000},
        {.id = 9,
         .title = "Metroid",
         .platform = "NES",
         .confidence = 0.75f,
         .imageUri = "scan-2-0.jpg",
         .scannedAt = 1741000400000},
    };
    rows.owned = {
        {.id = 5,
         .title = "Zelda",
         .platform = "NES",
         .platformKey = "nes",
         .region = "PAL",
         .condition = "CIB",
         .quantity = 2,
         .pricePaidCents = 1500,
         .notes = "from the flea market",
         .scannedGameId = 3,
         .photoFileName = "scan-1-0.jpg",
         .igdbId = 1022,
         .coverImageId = "co1uii",
         .valueCents = 899,
         .valuedAt = 1741000100000,
         .addedAt = 1741000200000,
         .valueCurrency = "EUR",
         .pricePaidCurrency = "GBP"},
        {.id = 6,
         .title = "Chrono Trigger",
         .platform = "SNES",
         .condition = "NEW",
         .photoFileName = "typed-6.jpg",
         .addedAt = 1741000500000},
    };
    rows.valueHistory = {{5, 20150, 850, 1741000000000, "EUR"},
                         {5, 20151, 899, 1741000100000, "EUR"},
                         {6, 20151, 12000, 1741000500000, "USD"}};
    return rows;
}

inline std::map<std::string, Bytes> samplePhotos() {
    return {{"scan-1-0.jpg", photo(1)}, {"scan-2-0.jpg", photo(2)}, {"typed-6.jpg", photo(6)}};
}

}  // namespace cartavo::data::backuptest
