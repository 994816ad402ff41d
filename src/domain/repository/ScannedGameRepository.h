#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/model/ItemCondition.h"
#include "domain/model/PriceSnapshot.h"
#include "domain/model/RecognizedGame.h"
#include "domain/model/ScannedGame.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The history of scans. Storage assigns the identifiers.
///
/// Threads and cancellation: every operation but observeAll blocks until its work is done, may be
/// called from any thread except the UI thread, and throws util::Cancelled when the calling task
/// is cancelled at one of its blocking points. observeAll returns at once; collecting its stream
/// yields the current list and then a new one after every change of the scans.
class ScannedGameRepository {
public:
    virtual ~ScannedGameRepository() = default;

    /// Removes the scan (`delete`, a C++ keyword). Owned items linked to it stay and lose the
    /// link; its photo file goes when no other scan and no owned item uses it. An unknown
    /// identifier changes nothing.
    virtual void remove(int64_t id) = 0;
    /// None when no scan has the identifier.
    [[nodiscard]] virtual std::optional<ScannedGame> getById(int64_t id) = 0;
    /// Every scan, newest `scannedAt` first.
    [[nodiscard]] virtual util::Flow<std::vector<ScannedGame>> observeAll() = 0;
    /// The stored photo; none when the scan has none or the file is gone.
    [[nodiscard]] virtual std::optional<std::vector<uint8_t>> photoBytes(int64_t id) = 0;
    /// Stores the photo, when given, as a new file (resized and re-encoded by storage; a photo
    /// that cannot be stored leaves the scan without one) and a new scan with `scannedAt` now and
    /// no price snapshot. Returns the new scan's identifier.
    virtual int64_t save(const RecognizedGame& game,
                         const std::optional<std::vector<uint8_t>>& photo = std::nullopt,
                         const std::vector<RecognizedGame>& alternatives = {},
                         std::optional<ItemCondition> detectedCondition = std::nullopt,
                         const std::optional<std::string>& barcode = std::nullopt,
                         bool verifiedByUser = false) = 0;
    /// Replaces the scan's price snapshot.
    virtual void savePriceSnapshot(int64_t id, const PriceSnapshot& snapshot) = 0;
    /// For a game typed in without a photo: reuses the newest photo-less scan of the same title,
    /// platform and region (ignoring letter case and surrounding blanks; no region equals an
    /// empty one) that no owned item links to, moving its `scannedAt` to now; otherwise saves a
    /// new scan of only the game, verified by the user. Returns the identifier of the scan that
    /// now shows the game.
    virtual int64_t saveTyped(const RecognizedGame& game) = 0;
    /// Replaces the scan's game and alternatives, clears its price snapshot and marks it verified
    /// by the user; every owned item linked to it takes the new title, platform and region and
    /// loses its catalog identifiers and its value.
    virtual void update(int64_t id, const RecognizedGame& game,
                        const std::vector<RecognizedGame>& alternatives) = 0;
};

}  // namespace cartavo::domain
