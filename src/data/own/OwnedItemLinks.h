#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "data/own/PlatformKeyOf.h"
#include "data/scannedgame/OwnedLinks.h"
#include "data/scannedgame/local/AppDatabase.h"

namespace cartavo::data {

/// OwnedLinks over the owned-item table of the collection's database. Each call is one write
/// transaction (a savepoint of the caller's open one), so a correction never renames the items
/// without dropping their history, or the other way round.
///
/// Thread contract, errors and cancellation as OwnedLinks. The database and the key function
/// must outlive this object.
class OwnedItemLinks final : public OwnedLinks {
public:
    OwnedItemLinks(const AppDatabase& database, PlatformKeyOf platformKeys)
        : db_(database), platformKeys_(std::move(platformKeys)) {}

    bool isPhotoUsed(const std::string& fileName) override;
    void scanCorrected(int64_t scannedGameId, const std::string& title, const std::string& platform,
                       const std::optional<std::string>& region) override;
    void scanDeleted(int64_t scannedGameId) override;

private:
    const AppDatabase& db_;
    const PlatformKeyOf platformKeys_;
};

}  // namespace cartavo::data
