#include "domain/usecase/ObserveRecentScansUseCase.h"

#include <cstdint>
#include <set>

#include "util/concurrent/Combine.h"

namespace cartavo::domain {

util::Flow<std::vector<RecentScan>> ObserveRecentScansUseCase::invoke() const {
    return util::combine(
        history_.observeAll(), owned_.observeAll(), awaiting_.observe(),
        [](const std::vector<ScannedGame>& scans, const std::vector<OwnedItem>& items,
           const std::set<int64_t>& waiting) {
            std::set<int64_t> ownedScans;
            for (const OwnedItem& item : items) {
                if (item.scannedGameId) ownedScans.insert(*item.scannedGameId);
            }
            std::vector<RecentScan> recent;
            recent.reserve(scans.size());
            for (const ScannedGame& scan : scans) {
                recent.push_back(
                    RecentScan{.scan = scan,
                               .owned = ownedScans.contains(scan.id),
                               .awaitingPrice = !scan.priceSnapshot && waiting.contains(scan.id)});
            }
            return recent;
        });
}

}  // namespace cartavo::domain
