#pragma once

#include <optional>
#include <string>

#include "domain/model/GamePricing.h"
#include "domain/model/RecognizedGame.h"

namespace cartavo::domain {

/// Prices of one game from both price sources.
///
/// pricesFor blocks while the sources are asked (both at once) and may be called from any thread
/// but the UI thread; cancelling the calling task cancels both requests and throws
/// util::Cancelled. It changes nothing stored. What a source does wrong (no answer, an error
/// status, a rate limit, a body that cannot be read) is part of the answer; a fault outside the
/// sources may still end the call with a std::exception, which callers treat as an attempt
/// without prices.
class PricingRepository {
public:
    virtual ~PricingRepository() = default;

    /// Prices the game in the market chosen in the settings at the time of the call, which the
    /// answer names as its `market`. Each source that has its service key is asked once; a
    /// source that fails is reported in `failures` (as rate-limited where that was the cause)
    /// instead of failing the call; a source without its key is listed in `notConfigured`.
    [[nodiscard]] virtual GamePricing pricesFor(const RecognizedGame& game,
                                                const std::optional<std::string>& barcode) = 0;
};

}  // namespace cartavo::domain
