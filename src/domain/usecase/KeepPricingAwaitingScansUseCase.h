#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "domain/repository/AwaitingPriceRepository.h"
#include "domain/usecase/PriceAwaitingScansUseCase.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::domain {

/// Keeps pricing the scans that wait for a price: while the waiting set is not empty, a pass
/// after each wait of `retryDelaysMillis` (the last one repeating), starting from the first wait
/// whenever the set turns non-empty. The network coming back (true after false on `online`) cuts
/// the current wait short; a return from before anything waited does not count.
///
/// The set's stream may merge quick changes, so the loop never relies on seeing the set empty
/// there: when a pass leaves the set empty it rests until the set holds a scan again and then
/// starts from the first wait. A scan noted at any moment while invoke runs gets its attempt.
///
/// invoke blocks until the caller cancels it (util::Cancelled), and runs its two watchers on
/// Dispatchers::io(). A pass that fails is logged and the schedule goes on; a failure of the
/// waiting-set stream ends invoke with that failure. Waits are measured on `time`.
class KeepPricingAwaitingScansUseCase {
public:
    static constexpr std::array<int64_t, 4> DEFAULT_RETRY_DELAYS_MS{15000, 30000, 60000, 120000};

    /// `online`: true while the network is reachable. `retryDelaysMillis` must not be empty
    /// (std::invalid_argument).
    KeepPricingAwaitingScansUseCase(AwaitingPriceRepository& awaiting,
                                    PriceAwaitingScansUseCase priceAwaiting,
                                    util::Flow<bool> online, const util::TimeSource& time,
                                    std::vector<int64_t> retryDelaysMillis =
                                        std::vector<int64_t>(DEFAULT_RETRY_DELAYS_MS.begin(),
                                                             DEFAULT_RETRY_DELAYS_MS.end()));

    void invoke() const;

private:
    // The waits and passes of one stretch of waiting scans; returns once a pass left the set
    // empty.
    void climbLadder(util::Signal& wake) const;

    AwaitingPriceRepository& awaiting_;
    PriceAwaitingScansUseCase priceAwaiting_;
    util::Flow<bool> online_;
    const util::TimeSource& time_;
    std::vector<int64_t> retryDelaysMillis_;
};

}  // namespace cartavo::domain
