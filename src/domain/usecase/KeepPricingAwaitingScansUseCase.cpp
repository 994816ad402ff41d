#include "domain/usecase/KeepPricingAwaitingScansUseCase.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "util/AppLog.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::domain {

KeepPricingAwaitingScansUseCase::KeepPricingAwaitingScansUseCase(
    AwaitingPriceRepository& awaiting, PriceAwaitingScansUseCase priceAwaiting,
    util::Flow<bool> online, const util::TimeSource& time, std::vector<int64_t> retryDelaysMillis)
    : awaiting_(awaiting),
      priceAwaiting_(std::move(priceAwaiting)),
      online_(std::move(online)),
      time_(time),
      retryDelaysMillis_(std::move(retryDelaysMillis)) {
    if (retryDelaysMillis_.empty()) {
        throw std::invalid_argument("the retry delays need at least one element");
    }
}

void KeepPricingAwaitingScansUseCase::climbLadder(util::Signal& wake) const {
    wake.take();  // a return from before anything waited does not count
    for (size_t attempt = 0;; ++attempt) {
        const int64_t wait = retryDelaysMillis_[std::min(attempt, retryDelaysMillis_.size() - 1)];
        wake.waitFor(time_, std::chrono::milliseconds(wait));
        try {
            (void)priceAwaiting_.invoke();
        } catch (const std::exception& error) {
            // One bad pass must not end the retries; the next wait comes as planned.
            util::AppLog::log("KeepPricingAwaitingScans",
                              [&] { return std::string("a pass failed: ") + error.what(); });
        }
        if (awaiting_.observe().first().empty()) return;
    }
}

void KeepPricingAwaitingScansUseCase::invoke() const {
    util::Signal wake;
    auto scope = util::TaskScope::structured(util::Dispatchers::io());
    scope.launch([&] {
        std::optional<bool> last;
        online_.collect([&](bool reachable) {
            if (reachable && last == false) wake.raise();
            last = reachable;
        });
    });
    scope.launch([&] {
        awaiting_.observe()
            .map([](const std::set<int64_t>& ids) { return !ids.empty(); })
            .distinctUntilChanged()
            .collectLatest([&](bool waiting) {
                if (!waiting) return;
                while (true) {
                    climbLadder(wake);
                    // The set's stream may merge {x} -> {} -> {y} into {x}, {y}, and then the
                    // flag above never turns: wait here for the next scan instead of ending.
                    (void)awaiting_.observe()
                        .filter([](const std::set<int64_t>& ids) { return !ids.empty(); })
                        .first();
                }
            });
    });
    scope.join();
}

}  // namespace cartavo::domain
