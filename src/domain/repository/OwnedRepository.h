#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/model/OwnedCopy.h"
#include "domain/model/OwnedItem.h"
#include "domain/model/ValuePoint.h"
#include "domain/repository/OwnedMerge.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The owned collection and its value history: at most one value point per item and calendar
/// day (in the device's time zone); recording again on the same day replaces that day's point.
///
/// Threads, failures and streams as ScannedGameRepository: the operations block and may be
/// called from any thread but the UI thread; every failure is a std::exception and cancellation
/// is util::Cancelled; each writing operation is one atomic step over the items and their value
/// points (a failure or a cancellation leaves every row as it was, and once committed the call
/// returns normally; a photo file is deleted only after the commit). The streams yield the
/// current state at once and again after changes; they may merge quick changes and repeat an
/// unchanged state, but the state after the last change always comes. An operation on an
/// unknown item identifier changes nothing, records no value point and does not fail.
///
/// Merging: the copies of an item or an OwnedCopy are its quantity when that is above 1, else 1.
/// When copies join an item (addFromScan of the same game and condition, or update moving an
/// item to a condition the game is held in already), the item's quantity grows by the copies and
/// its price paid per copy becomes mergePricePaid of its own price over its stored quantity and
/// the joining price over the copies: the mean that keeps the total paid, to the nearest cent
/// with halves up, never mixing currencies (the item's price stays then). The item keeps its
/// notes, scan link and photo where it has them and takes the joining ones (notes only when not
/// blank) where it has none; its catalog identifiers stay. Notes that are blank are stored as
/// none.
class OwnedRepository {
public:
    /// Item identifier to its value points, each list in ascending day order.
    using ValueHistoryMap = std::map<int64_t, std::vector<ValuePoint>>;

    virtual ~OwnedRepository() = default;

    /// Adds the copy of the scan's game, linked to the scan, and returns the identifier of the
    /// item holding it. The copy merges (as above) into the item of the scan's title and platform
    /// (ignoring the letter case of A to Z, untrimmed) in the copy's condition when there is one;
    /// else a new item takes the scan's title, platform, region, photo and barcode, the scan link,
    /// the copy's condition, copies, price paid and notes, and the given catalog identifiers. With
    /// `valueCents` the item's value becomes it (valued now, in `valueCurrency`) and the day's
    /// point is recorded; without, a merged item keeps its value. `valueCurrency` is stored also
    /// without a value (LEGACY_CURRENCY when none is given). The item and its point are one
    /// atomic step. Fails with a std::runtime_error "Scan <id> not found", writing nothing, when
    /// the scan does not exist.
    virtual int64_t addFromScan(int64_t scannedGameId, const OwnedCopy& copy,
                                std::optional<int64_t> valueCents, std::optional<int64_t> igdbId,
                                const std::optional<std::string>& coverImageId,
                                const std::optional<std::string>& valueCurrency) = 0;
    /// None when no item has the identifier.
    [[nodiscard]] virtual std::optional<OwnedItem> getById(int64_t id) = 0;
    /// Links the item to the scan, as given.
    virtual void linkScan(int64_t id, int64_t scannedGameId) = 0;
    /// Every item, newest `addedAt` first.
    [[nodiscard]] virtual util::Flow<std::vector<OwnedItem>> observeAll() = 0;
    /// The items linked to the scan, oldest `addedAt` first; empty for an unknown scan.
    [[nodiscard]] virtual util::Flow<std::vector<OwnedItem>> observeForScan(
        int64_t scannedGameId) = 0;
    /// Every item's value points; items without a point have no entry.
    [[nodiscard]] virtual util::Flow<ValueHistoryMap> observeValueHistory() = 0;
    /// As observeValueHistory, for the items linked to the scan.
    [[nodiscard]] virtual util::Flow<ValueHistoryMap> observeValueHistoryForScan(
        int64_t scannedGameId) = 0;
    /// Deletes the item and its value history, and its photo file when no scan and no other
    /// item uses it.
    virtual void remove(int64_t id) = 0;
    /// Saves the edited copy details (condition, copies, price paid, notes); the item's other
    /// fields are not read. When the condition changed and another item of the stored title and
    /// platform holds the new condition, the edited item merges into that one (as above; that
    /// item keeps its value) and disappears with its history, its photo file staying; when it
    /// changed and there is none, its history goes and its value is cleared. One atomic step.
    virtual void update(const OwnedItem& item) = 0;
    /// Sets the catalog identifiers, as given (none clears them).
    virtual void updateCatalog(int64_t id, std::optional<int64_t> igdbId,
                               const std::optional<std::string>& coverImageId) = 0;
    /// Sets the current value with the time now and records the day's value point, in one step.
    virtual void updateValue(int64_t id, int64_t cents, const std::string& currency) = 0;
};

}  // namespace cartavo::domain
