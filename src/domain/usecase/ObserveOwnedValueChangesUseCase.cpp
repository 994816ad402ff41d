#include "domain/usecase/ObserveOwnedValueChangesUseCase.h"

#include <vector>

#include "domain/model/ValueHistory.h"
#include "util/concurrent/Combine.h"

namespace cartavo::domain {

util::Flow<std::map<int64_t, ValueChange>> ObserveOwnedValueChangesUseCase::invoke(
    int64_t scannedGameId) const {
    return util::combine(
        owned_.observeForScan(scannedGameId), owned_.observeValueHistoryForScan(scannedGameId),
        [](const std::vector<OwnedItem>& items, const OwnedRepository::ValueHistoryMap& history) {
            static const std::vector<ValuePoint> none;
            std::map<int64_t, ValueChange> changes;
            for (const OwnedItem& item : items) {
                const auto points = history.find(item.id);
                auto change =
                    ValueHistory::changeOf(item, points == history.end() ? none : points->second);
                if (change) changes.emplace(item.id, std::move(*change));
            }
            return changes;
        });
}

}  // namespace cartavo::domain
