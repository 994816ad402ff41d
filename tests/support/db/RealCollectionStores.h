#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "data/image/FolderImageFileStore.h"
#include "data/image/ImageNormalizer.h"
#include "data/image/PhotoName.h"
#include "data/image/ScanPhotoStore.h"
#include "data/own/OwnedItemLinks.h"
#include "data/own/OwnedRepositoryImpl.h"
#include "data/scannedgame/ScannedGameRepositoryImpl.h"
#include "support/contract/CollectionStores.h"
#include "support/db/TestAppDatabase.h"

namespace cartavo::testing {

/// Hands every photo back as it came, so that tests can compare the bytes stored.
class PassThroughNormalizer final : public data::ImageNormalizer {
public:
    std::vector<uint8_t> normalize(const std::vector<uint8_t>& bytes) override { return bytes; }
};

/// The real scan and owned repositories over a database and a photo folder "scans" in a
/// temporary folder of their own, as a backend of CollectionStoresContract. `files` replaces the
/// photo folder when given (a failing one, say).
class RealCollectionStores final : public CollectionStores {
public:
    RealCollectionStores(const util::Clock& clock, const util::TimeZoneProvider& zones,
                         CollectionStoresBackend::PlatformKeys keys,
                         data::ImageFileStore* files = nullptr)
        : folder_(db_.folder.path(), "scans"),
          photos_(files != nullptr ? *files : folder_, normalizer_, clock),
          links_(*db_, keys),
          scans_(*db_, photos_, links_, clock),
          owned_(*db_, photos_, clock, zones, std::move(keys)) {}

    domain::ScannedGameRepository& scans() override { return scans_; }
    domain::OwnedRepository& owned() override { return owned_; }
    std::size_t photoFiles() override {
        std::size_t count = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.folder(), error)) {
            if (data::PhotoName::isValid(entry.path().filename().string())) ++count;
        }
        return count;
    }
    int64_t copyScan(int64_t id) override {
        data::ScannedGameEntity copy = db_->scannedGameDao().getById(id).value();
        copy.id = 0;
        return db_->scannedGameDao().insert(copy);
    }

    [[nodiscard]] TestAppDatabase& database() noexcept { return db_; }
    [[nodiscard]] data::FolderImageFileStore& photoFolder() noexcept { return folder_; }
    [[nodiscard]] data::ScannedGameRepositoryImpl& scanRepository() noexcept { return scans_; }
    [[nodiscard]] data::OwnedRepositoryImpl& ownedRepository() noexcept { return owned_; }

    static std::unique_ptr<CollectionStores> make(const util::Clock& clock,
                                                  const util::TimeZoneProvider& zones,
                                                  CollectionStoresBackend::PlatformKeys keys) {
        return std::make_unique<RealCollectionStores>(clock, zones, std::move(keys));
    }

private:
    TestAppDatabase db_;
    data::FolderImageFileStore folder_;
    PassThroughNormalizer normalizer_;
    data::ScanPhotoStore photos_;
    data::OwnedItemLinks links_;
    data::ScannedGameRepositoryImpl scans_;
    data::OwnedRepositoryImpl owned_;
};

}  // namespace cartavo::testing
