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
/// Threads: every operation but observeAll blocks until its work is done and may be called from
/// any thread except the UI thread; observeAll returns at once.
///
/// Failures: every failure is a std::exception (of the database or the photo folder), and
/// cancellation of the calling task is util::Cancelled, thrown at a blocking point. Each writing
/// operation is one atomic step over the scans and the owned items it touches: when it fails or
/// is cancelled, no row has changed; once its change is committed it returns normally. Photo
/// files are written before that commit and deleted after it; a file written for a save that
/// then fails or is cancelled is deleted again, and a file that cannot be deleted stays without
/// failing the call.
///
/// The stream yields the current list at once and again after changes. It may merge changes that
/// come quickly (the collector sees the latest list, not every one in between) and may repeat an
/// unchanged list, but the list after the last change always comes.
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
    /// The stored photo; none when the scan is unknown, has no photo, or the file is gone.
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
    /// Replaces the scan's price snapshot. An unknown identifier changes nothing.
    virtual void savePriceSnapshot(int64_t id, const PriceSnapshot& snapshot) = 0;
    /// For a game typed in without a photo: reuses the newest photo-less scan of the same title,
    /// platform and region (ignoring the letter case of A to Z and the blanks around the typed
    /// texts; no region equals an empty one) that no owned item links to, moving its `scannedAt` to
    /// now; otherwise saves a new scan of only the game, verified by the user. Returns the
    /// identifier of the scan that now shows the game. Two calls at once for one game never make
    /// two new scans.
    virtual int64_t saveTyped(const RecognizedGame& game) = 0;
    /// Replaces the scan's game and alternatives, clears its price snapshot and marks it verified
    /// by the user; every owned item linked to it takes the new title, platform and region and
    /// loses its catalog identifiers, its value and its value history. An unknown identifier
    /// changes no scan; items still linked to it are corrected all the same.
    virtual void update(int64_t id, const RecognizedGame& game,
                        const std::vector<RecognizedGame>& alternatives) = 0;
};

}  // namespace cartavo::domain
