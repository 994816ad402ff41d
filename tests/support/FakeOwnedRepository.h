#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "domain/repository/OwnedRepository.h"
#include "support/CallLog.h"
#include "support/FakeStorage.h"

namespace cartavo::testing {

/// OwnedRepository over FakeStorage, keeping the contract's rules: merging a copy into the item of
/// the same title and platform (ignoring the case of A to Z) and condition (a quantity below 1
/// counts as one copy; the price paid per copy is mergePricePaid's; the item keeps its notes,
/// scan link and photo where it has them), one value point per item and local day, condition
/// changes that merge or clear the value, and photo files deleted with their last user. Every
/// change is one atomic step of FakeStorage. Newest `addedAt` first for observeAll, oldest first
/// per scan.
class FakeOwnedRepository final : public domain::OwnedRepository {
public:
    explicit FakeOwnedRepository(FakeStorage& storage) : storage_(storage) {}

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

    /// Stores `item` as it is, for setting up a test (its own identifier when it has one, else
    /// the next); returns the identifier. Not logged.
    int64_t put(domain::OwnedItem item);
    /// Stores a value point as it is, for setting up a test. Not logged.
    void putPoint(int64_t itemId, const domain::ValuePoint& point);

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }
    /// Runs `hook` on the collecting thread before every result of the streams observeForScan
    /// makes on the calling thread from now on (a view model's subscriptions, made on the UI
    /// thread, and not the reads its tasks make); block in it on a kit wait to hold those
    /// streams' values back. An empty hook ends it.
    void holdForScanStreamsMadeHere(std::function<void()> hook);

private:
    FakeStorage& storage_;
    CallLog calls_;
    std::mutex hookMutex_;
    std::thread::id holdingThread_;
    std::function<void()> forScanHook_;
};

}  // namespace cartavo::testing
