#include "domain/usecase/PriceAwaitingScansUseCase.h"

#include <cstdint>
#include <exception>
#include <set>
#include <string>

#include "util/AppLog.h"

namespace cartavo::domain {

bool PriceAwaitingScansUseCase::invoke() const {
    const std::set<int64_t> waiting = awaiting_.observe().first();
    for (auto id = waiting.rbegin(); id != waiting.rend(); ++id) {
        const std::optional<ScannedGame> scan = history_.getById(*id);
        if (!scan || scan->priceSnapshot) {
            awaiting_.remove({*id});
            continue;
        }
        try {
            (void)priceScan_.invoke(*scan);
        } catch (const std::exception& error) {
            util::AppLog::log("PriceAwaitingScans", [&] {
                return "pricing scan " + std::to_string(*id) + " failed: " + error.what();
            });
        }
        if (awaiting_.observe().first().contains(*id)) return false;
    }
    return true;
}

}  // namespace cartavo::domain
