#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/image/ScanPhotoStore.h"
#include "data/scannedgame/OwnedLinks.h"
#include "data/scannedgame/local/AppDatabase.h"
#include "domain/repository/ScannedGameRepository.h"
#include "util/time/Clock.h"

namespace cartavo::data {

/// The scan history over the scan table of the collection's database and the scan photo folder,
/// keeping the owned items consistent through `owned`. Title, platform and region of a typed
/// game match ignoring the letter case of A to Z only (the database's NOCASE).
///
/// Threads, blocking and errors as domain::ScannedGameRepository. save normalises its photo
/// through the photo store's normaliser while the caller blocks: do not call it from a thread of
/// the pool that normaliser works on (the background pool in the app). Each writing operation is
/// one write transaction of the database, which serialises it against every other use of the
/// database, so typed saves of one game at once reuse one scan or make one, never two. A photo
/// is written before the transaction and deleted again when the transaction fails or is
/// cancelled; a photo of a deleted scan goes after the commit, when no other scan and no owned
/// item names it. The stream runs on its collecting thread and must not outlive this object.
/// The database, the photo store, the port and the clock must outlive it.
class ScannedGameRepositoryImpl final : public domain::ScannedGameRepository {
public:
    ScannedGameRepositoryImpl(const AppDatabase& database, ScanPhotoStore& photos,
                              OwnedLinks& owned, const util::Clock& clock)
        : db_(database), photos_(photos), owned_(owned), clock_(clock) {}

    void remove(int64_t id) override;
    std::optional<domain::ScannedGame> getById(int64_t id) override;
    util::Flow<std::vector<domain::ScannedGame>> observeAll() override;
    std::optional<std::vector<uint8_t>> photoBytes(int64_t id) override;
    int64_t save(const domain::RecognizedGame& game,
                 const std::optional<std::vector<uint8_t>>& photo,
                 const std::vector<domain::RecognizedGame>& alternatives,
                 std::optional<domain::ItemCondition> detectedCondition,
                 const std::optional<std::string>& barcode, bool verifiedByUser) override;
    void savePriceSnapshot(int64_t id, const domain::PriceSnapshot& snapshot) override;
    int64_t saveTyped(const domain::RecognizedGame& game) override;
    void update(int64_t id, const domain::RecognizedGame& game,
                const std::vector<domain::RecognizedGame>& alternatives) override;

private:
    // Deletes the photo file of a change that is settled (committed, or failed and undone).
    void removeSettled(const std::optional<std::string>& fileName);
    [[nodiscard]] domain::ScannedGame toDomain(const ScannedGameEntity& row) const;

    const AppDatabase& db_;
    ScanPhotoStore& photos_;
    OwnedLinks& owned_;
    const util::Clock& clock_;
};

}  // namespace cartavo::data
