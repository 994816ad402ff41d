#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/image/ScanPhotoStore.h"
#include "data/own/PlatformKeyOf.h"
#include "data/own/local/OwnedItemEntity.h"
#include "data/own/local/OwnedValueEntity.h"
#include "data/scannedgame/local/AppDatabase.h"
#include "domain/repository/OwnedRepository.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::data {

/// The owned collection over the collection's database (items and their daily values) and the
/// scan photo folder, with the rules of domain::OwnedRepository. Title and platform match
/// ignoring the letter case of A to Z only (the database's NOCASE). A value point's day is the
/// local date of the value's time in the zone `timeZone` gives at that write. Platform keys come
/// from `platformKeys`: a new item takes the key of its scan's platform, and every item read
/// shows the key of its platform name where the function knows one, else the stored key.
///
/// Threads, blocking and errors as domain::OwnedRepository. Each writing operation is one write
/// transaction of the database, which serialises it against every other use of the database:
/// two copies of one game added at once count twice into one item, and a failure or a
/// cancellation part-way (util::Cancelled) rolls every step of it back. A photo file is deleted
/// only after the commit, and only when no item and no scan names it any more; a file that
/// cannot be deleted stays without failing the call. The streams run on their collecting thread
/// and must not outlive this object. The database, the photo store, the clock and the zone
/// provider must outlive it.
class OwnedRepositoryImpl final : public domain::OwnedRepository {
public:
    OwnedRepositoryImpl(const AppDatabase& database, ScanPhotoStore& photos,
                        const util::Clock& clock, const util::TimeZoneProvider& timeZone,
                        PlatformKeyOf platformKeys);

    int64_t addFromScan(int64_t scannedGameId, const domain::OwnedCopy& copy,
                        std::optional<int64_t> valueCents, std::optional<int64_t> igdbId,
                        const std::optional<std::string>& coverImageId,
                        const std::optional<std::string>& valueCurrency) override;
    std::optional<domain::OwnedItem> getById(int64_t id) override;
    void linkScan(int64_t id, int64_t scannedGameId) override;
    util::Flow<std::vector<domain::OwnedItem>> observeAll() override;
    util::Flow<std::vector<domain::OwnedItem>> observeForScan(int64_t scannedGameId) override;
    util::Flow<ValueHistoryMap> observeValueHistory() override;
    util::Flow<ValueHistoryMap> observeValueHistoryForScan(int64_t scannedGameId) override;
    void remove(int64_t id) override;
    void update(const domain::OwnedItem& item) override;
    void updateCatalog(int64_t id, std::optional<int64_t> igdbId,
                       const std::optional<std::string>& coverImageId) override;
    void updateValue(int64_t id, int64_t cents, const std::string& currency) override;

    /// The item a row stands for: a condition that names no entry reads as LOOSE, the photo's
    /// file name becomes its link.
    [[nodiscard]] domain::OwnedItem toDomain(const OwnedItemEntity& row) const;
    /// History rows (by item, then day) as each item's points in day order; items without a row
    /// have no entry.
    [[nodiscard]] static ValueHistoryMap groupHistory(const std::vector<OwnedValueEntity>& rows);

private:
    [[nodiscard]] std::vector<domain::OwnedItem> itemsOf(
        const std::vector<OwnedItemEntity>& rows) const;
    // Stores the item's value point of the local day of `valuedAt`, replacing that day's one.
    void recordToday(int64_t id, int64_t cents, const std::string& currency,
                     int64_t valuedAt) const;

    const AppDatabase& db_;
    ScanPhotoStore& photos_;
    const util::Clock& clock_;
    const util::TimeZoneProvider& timeZone_;
    const PlatformKeyOf platformKeys_;
};

}  // namespace cartavo::data
