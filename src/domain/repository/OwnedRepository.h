#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/model/OwnedCopy.h"
#include "domain/model/OwnedItem.h"
#include "domain/model/ValuePoint.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The owned collection and its value history: at most one value point per item and calendar
/// day (in the device's time zone); recording again on the same day replaces that day's point.
///
/// Threads and cancellation as ScannedGameRepository: the operations block and may be called
/// from any thread but the UI thread; the observe streams yield the current state at once and
/// again after every change of the data they read.
class OwnedRepository {
public:
    /// Item identifier to its value points, each list in ascending day order.
    using ValueHistoryMap = std::map<int64_t, std::vector<ValuePoint>>;

    virtual ~OwnedRepository() = default;

    /// Adds the copy of the scan's game, linked to the scan: merged into the item of the same
    /// title and platform (ignoring letter case) and condition when there is one, else a new
    /// item. With `valueCents` the day's value point is then recorded. Returns the identifier of
    /// the item holding the copy. Fails, writing nothing, when the scan does not exist.
    virtual int64_t addFromScan(int64_t scannedGameId, const OwnedCopy& copy,
                                std::optional<int64_t> valueCents, std::optional<int64_t> igdbId,
                                const std::optional<std::string>& coverImageId,
                                const std::optional<std::string>& valueCurrency) = 0;
    [[nodiscard]] virtual std::optional<OwnedItem> getById(int64_t id) = 0;
    virtual void linkScan(int64_t id, int64_t scannedGameId) = 0;
    /// Every item, newest `addedAt` first.
    [[nodiscard]] virtual util::Flow<std::vector<OwnedItem>> observeAll() = 0;
    /// The items linked to the scan, oldest `addedAt` first.
    [[nodiscard]] virtual util::Flow<std::vector<OwnedItem>> observeForScan(
        int64_t scannedGameId) = 0;
    [[nodiscard]] virtual util::Flow<ValueHistoryMap> observeValueHistory() = 0;
    /// As observeValueHistory, for the items linked to the scan.
    [[nodiscard]] virtual util::Flow<ValueHistoryMap> observeValueHistoryForScan(
        int64_t scannedGameId) = 0;
    /// Deletes the item and its value history, and its photo file when no scan and no other
    /// item uses it.
    virtual void remove(int64_t id) = 0;
    /// Saves the edited copy details. When the condition changed and another item of the same
    /// title, platform and the new condition exists, the edited item is merged into that one and
    /// disappears with its history; when it changed and there is none, its value is cleared.
    virtual void update(const OwnedItem& item) = 0;
    virtual void updateCatalog(int64_t id, std::optional<int64_t> igdbId,
                               const std::optional<std::string>& coverImageId) = 0;
    /// Sets the current value with the time now and records the day's value point.
    virtual void updateValue(int64_t id, int64_t cents, const std::string& currency) = 0;
};

}  // namespace cartavo::domain
