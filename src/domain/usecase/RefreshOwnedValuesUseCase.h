#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "domain/model/OwnedItem.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/PricingRepository.h"
#include "domain/repository/ValueRefreshLog.h"
#include "domain/usecase/ValueRefreshOutcome.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::domain {

/// Prices the whole collection again and writes each item's value, and tells whether a refresh
/// is due (at most once per local calendar day).
///
/// Every distinct game (lower-cased title and platform, region and barcode as stored) is priced
/// once, one after the other; each item gets the suggested list price of its own condition. The
/// refresh stops at the first answer where no source is configured (NoPriceSources) or a source
/// is rate-limited (Limited). When every configured source failed for every game the outcome is
/// SourcesFailed. Only a refresh that ran through and got at least one answer records itself in
/// the log, so the others stay due; so do runs whose answers came from more than one market and
/// runs during which the log was cleared (another market chosen, a backup restored), since their
/// values belong partly to the old market or the old collection.
///
/// invoke blocks and is cancellable between two steps; errors of the repositories end it (values
/// written before stay). `onProgress(done, total)` runs on the calling thread before each
/// pricing request and once at the end. isDue is a plain call.
class RefreshOwnedValuesUseCase {
public:
    using Progress = std::function<void(int32_t done, int32_t total)>;

    RefreshOwnedValuesUseCase(
        OwnedRepository& owned, PricingRepository& pricing, ValueRefreshLog& log,
        const util::Clock& clock,
        const util::TimeZoneProvider& timeZone = util::SystemTimeZoneProvider::instance())
        : owned_(owned), pricing_(pricing), log_(log), clock_(clock), timeZone_(timeZone) {}

    /// True without a recorded refresh, or when it was recorded on another local date than
    /// today's (both in the provider's current zone).
    [[nodiscard]] bool isDue() const;
    ValueRefreshOutcome invoke(const std::vector<OwnedItem>& items,
                               const Progress& onProgress) const;

private:
    OwnedRepository& owned_;
    PricingRepository& pricing_;
    ValueRefreshLog& log_;
    const util::Clock& clock_;
    const util::TimeZoneProvider& timeZone_;
};

}  // namespace cartavo::domain
